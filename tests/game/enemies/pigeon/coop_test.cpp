// The pigeon coop with its four pigeons: the proximity shot and the orders
// (each launch with its puff, from the highest slot down), the orders that
// count for nothing, the player's strike that empties a loaded coop and the
// strikes it refuses, the revival through the reload, and the chain of
// command from a general's egg to every loaded coop it adopted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/game/enemies/pigeon/PigeonGame.h"

namespace pigeon_test {

namespace {

using namespace kit;
using namespace game::enemies::pigeon;

Var x_targ{"x_targ"}, y_targ{"y_targ"}, missile_target{"missile_target"};

} // namespace

TEST_F(PigeonTest, ANearPlayerDrawsOnePigeonAtATimeAndAnOrderAllThatAreLeft)
{
    CInstance* c = Coop(Sx, Sy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Count(game::obj_squabber_missile), 4);
    // Behind the instances of its layer, which its depth took it off for
    // good at the frame's flush.
    double layer_depth = 0;
    On(Manager(), [&] { layer_depth = layer_get_depth("Instances"_s).Real(); });
    EXPECT_EQ(Num(c, depth), layer_depth + 10);
    ASSERT_TRUE(Frames(1));
    LookAt(Sx, Sy); // puffs made outside the view drop themselves
    for (int s = 0; s < 4; ++s) {
        CInstance* p = Pigeon(c, s);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Num(p, type), (s % 2) + 1) << "slot " << s;
        const auto [px, py] = SlotPoint(c, s);
        EXPECT_EQ(Num(p, x), px);
        EXPECT_EQ(Num(p, y), py);
    }
    // The slots' table, shuffled: each record once.
    std::vector<int> seen;
    for (int s = 0; s < 4; ++s) {
        const auto [px, py] = SlotPoint(c, s);
        const double dx = px - (Sx - 21), dy = py - (Sy - 48), d = SlotDirection(c, s);
        const int record = dx == 14 && dy == 22 && d == 120   ? 0
                           : dx == 28 && dy == 22 && d == 60  ? 1
                           : dx == 14 && dy == 37 && d == 150 ? 2
                           : dx == 28 && dy == 37 && d == 30  ? 3
                                                              : -1;
        EXPECT_GE(record, 0) << "slot " << s;
        seen.push_back(record);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));

    // The player within five tiles of the coop's top: one pigeon leaves, at
    // the player, from the highest slot, with a puff there.
    CInstance* player = Player(Sx + 60, Sy - 48);
    int puffs = Count(game::obj_dust);
    Call(c);
    EXPECT_EQ(Num(c, current_shots), 3);
    const std::vector<CInstance*> launch = PuffsSince(puffs);
    EXPECT_EQ(SlotsOf(c, launch), (std::vector<int>{3}));
    ASSERT_EQ(launch.size(), 1u);
    EXPECT_EQ(Num(launch[0], depth), layer_depth - 1) << "the puff in front of the layer's instances";
    CInstance* first = Pigeon(c, 3);
    ASSERT_TRUE(Fired(first));
    EXPECT_TRUE(Names(Get(first, missile_target), player));
    EXPECT_EQ(Num(first, x_targ), Sx + 60);
    EXPECT_EQ(Num(first, y_targ), Sy - 48);
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(Fired(Pigeon(c, s)));
    EXPECT_EQ(Num(c, cooldown), 75);
    EXPECT_EQ(Ref(c, target), nullptr) << "cleared in the same frame";

    // Out of range the cooldown keeps falling; back in range after more
    // than 76 frames, the next pigeon leaves at once.
    On(player, [] { x = x + 200; });
    Call(c, 100);
    EXPECT_EQ(Num(c, current_shots), 3);
    EXPECT_EQ(Num(c, cooldown), 75 - 100);
    On(player, [] { x = x - 200; });
    Call(c);
    EXPECT_EQ(Num(c, current_shots), 2);
    EXPECT_TRUE(Fired(Pigeon(c, 2)));

    // An order with a target instance: the two left leave in that frame, in
    // slot order 1, 0, at the target's position, and the coop then awaits
    // its reload. The proximity test finds the cooldown at 75.
    CInstance* mark = Place(game::obj_solid, Sx - 400, Sy - 100);
    On(c, [&] { target = Id(mark); });
    puffs = Count(game::obj_dust);
    On(player, [] { x = x + 200; });
    Call(c);
    EXPECT_EQ(SlotsOf(c, PuffsSince(puffs)), (std::vector<int>{1, 0}));
    for (int s : {1, 0}) {
        CInstance* p = Pigeon(c, s);
        EXPECT_TRUE(Fired(p));
        EXPECT_TRUE(Names(Get(p, missile_target), mark));
        EXPECT_EQ(Num(p, x_targ), Sx - 400);
        EXPECT_EQ(Num(p, y_targ), Sy - 100);
    }
    EXPECT_EQ(Num(c, current_shots), 0);
    EXPECT_EQ(Num(c, cooldown), 74) << "set to 75 by the launches, then counted down";
    EXPECT_TRUE(StateIs(c, await_reload_state));
    // An order while awaiting the reload changes nothing and is cleared by
    // the next ini.
    On(c, [] {
        target_x = 10;
        target_y = 20;
    });
    puffs = Count(game::obj_dust);
    Call(c, 3);
    EXPECT_EQ(Count(game::obj_dust), puffs);
    On(c, [] { ini(); });
    EXPECT_EQ(Num(c, target_x), Sx);
    EXPECT_EQ(Num(c, current_shots), 4) << "four shots again, whatever its pigeons do";
}

TEST_F(PigeonTest, PointOrdersAndOrdersNamingWhatIsGone)
{
    struct Case {
        const char* name;
        double dx, dy;    // the point from the coop's start
        bool gone_target; // a target instance destroyed before the coop sees it
        bool gone_pigeon; // the top slot's pigeon destroyed from outside
        int launched;
    };
    const std::vector<Case> cases = {
        {"a point at the coop's own start", 0, 0, false, false, 0},
        {"a point off the start", 50, -30, false, false, 4},
        {"a target destroyed in between", 0, 0, true, false, 0},
        {"a pigeon destroyed from outside", 50, -30, false, true, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CInstance* c = Coop(Sx, Sy);
        ASSERT_NE(c, nullptr);
        if (k.gone_target) {
            CInstance* mark = Place(game::obj_solid, Sx - 400, Sy - 100);
            On(c, [&] { target = Id(mark); });
            On(Manager(), [&] { instance_destroy(Id(mark)); });
        }
        if (k.gone_pigeon) On(Manager(), [&] { instance_destroy(Id(Pigeon(c, 3))); });
        On(c, [&] {
            target_x = Value(xstart) + k.dx;
            target_y = Value(ystart) + k.dy;
        });
        const int puffs = Count(game::obj_dust);
        Call(c);
        EXPECT_EQ(Count(game::obj_dust) - puffs, k.launched);
        EXPECT_EQ(Num(c, current_shots), 4 - k.launched);
        for (int s = 0; s < (k.gone_pigeon ? 3 : 4); ++s) {
            CInstance* p = Pigeon(c, s);
            EXPECT_EQ(Fired(p), k.launched > 0) << "slot " << s;
            if (k.launched > 0) {
                EXPECT_EQ(Num(p, x_targ), Sx + k.dx);
            }
        }
        On(Manager(), [&] {
            instance_destroy(Id(c));
            instance_destroy(game::obj_squabber_missile);
        });
    }
}

TEST_F(PigeonTest, OnlyThePlayersStrikeOnALoadedCoopLandsAndItEmptiesTheCoop)
{
    CInstance* c = Coop(Sx, Sy);
    ASSERT_NE(c, nullptr);
    CInstance* player = Player(Sx + 300, Sy);
    CInstance* other = Place(game::obj_solid, Sx - 300, Sy);
    CInstance* gone = Place(game::obj_solid, Sx - 320, Sy);
    On(Manager(), [&] { instance_destroy(Id(gone)); });

    // Refused, without a combo: a strike by anything but the player, or by
    // a striker gone since.
    for (CInstance* by : {other, gone}) {
        const Value res = Hit(c, Id(by), 0, 0, 0);
        ASSERT_TRUE(res.IsStruct());
        On(Manager(), [&] {
            EXPECT_TRUE(res[skip_hit].get().Truth());
            EXPECT_FALSE(res[should_combo].get().Truth());
        });
        EXPECT_EQ(Num(c, current_shots), 4);
    }

    const int puffs = Count(game::obj_dust);
    On(c, [] { cooldown = 33; });
    const Value landed = Hit(c, Id(player), 0, 0, 0);
    EXPECT_TRUE(landed.IsUndefined()) << "the hit lands";
    EXPECT_EQ(Num(c, current_shots), 0);
    EXPECT_TRUE(StateIs(c, await_reload_state));
    EXPECT_EQ(Count(game::obj_dust), puffs) << "no puff";
    EXPECT_EQ(Num(c, cooldown), 33);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        CInstance* p = Pigeon(c, s);
        const double d = Num(p, death_dir), slot = SlotDirection(c, s);
        EXPECT_TRUE(d == slot - 5 || d == slot + 5) << d;
        EXPECT_EQ(Num(p, hits), 10);
        EXPECT_NEAR(Num(p, hspd), 4 * std::cos(d * M_PI / 180), 1e-4);
        EXPECT_NEAR(Num(p, vspd), -6 * std::sin(d * M_PI / 180), 1e-4);
        EXPECT_EQ(Num(p, death_state), 1) << "killed";
        EXPECT_FALSE(Fired(p));
    }
    // Empty, every strike is refused.
    const Value again = Hit(c, Id(player), 0, 0, 0);
    ASSERT_TRUE(again.IsStruct());
    On(Manager(), [&] { EXPECT_TRUE(again[skip_hit].get().Truth()); });
    EXPECT_EQ(Num(c, death_state), 0) << "the coop itself takes no harm";
}

TEST_F(PigeonTest, ThePigeonsReviveThroughTheReloadAndTheCoopStartsOver)
{
    CInstance* c = Coop(Sx, Sy);
    ASSERT_NE(c, nullptr);
    // Fired at a point beside the coop, they explode there and deactivate,
    // while the coop awaits its reload. (No player: its own frames would
    // have it die and bring every actor back to its start.)
    On(c, [] {
        target_x = x + 40;
        target_y = y - 60;
    });
    auto deactivated = [&] {
        int n = 0;
        for (int s = 0; s < 4; ++s) n += Num(Pigeon(c, s), death_state) == 4;
        return n;
    };
    int frames = 0;
    while (deactivated() < 4 && frames < 300) {
        LookAt(Sx, Sy - 40);
        ASSERT_TRUE(Frames(1));
        ++frames;
    }
    ASSERT_EQ(deactivated(), 4);
    // The frame display runs before the state: the empty frame shows from
    // the next frame on, as does the wait for the reload.
    LookAt(Sx, Sy - 40);
    ASSERT_TRUE(Frames(1));
    EXPECT_TRUE(StateIs(c, await_reload_state));
    EXPECT_TRUE(Truth(c, needs_reload));
    EXPECT_EQ(Num(c, iindex), 0) << "the empty coop's frame";
    // The charge made full from outside (as a general's pulses would): the
    // coop revives its pigeons, and once all four are alive it is loaded and
    // idle again, showing frame 4.
    On(c, [] { charge_percent = 1; });
    std::vector<bool> revived(4, false);
    frames = 0;
    while (!StateIs(c, idle_state) && frames < 300) {
        LookAt(Sx, Sy - 40);
        ASSERT_TRUE(Frames(1));
        ++frames;
        for (int s = 0; s < 4; ++s) revived[s] = revived[s] || Num(Pigeon(c, s), death_state) == 3;
        if (StateIs(c, reload_state)) {
            EXPECT_FALSE(Truth(c, needs_reload));
        }
    }
    ASSERT_TRUE(StateIs(c, idle_state));
    EXPECT_EQ(revived, std::vector<bool>(4, true));
    EXPECT_EQ(Num(c, current_shots), 4);
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(c, iindex), 4);
    for (int s = 0; s < 4; ++s) {
        CInstance* p = Pigeon(c, s);
        EXPECT_EQ(Num(p, death_state), 0);
        const auto [px, py] = SlotPoint(c, s);
        EXPECT_EQ(Num(p, x), px) << "back on its perch";
        EXPECT_EQ(Num(p, y), py);
    }

    // A pigeon gone for good keeps the coop in its reload.
    On(Manager(), [&] { instance_destroy(Id(Pigeon(c, 0))); });
    On(c, [] {
        current_shots = 0;
        state = reload_state;
    });
    Call(c, 50);
    EXPECT_TRUE(StateIs(c, reload_state));
}

TEST_F(PigeonTest, TheGeneralsEggSendsEveryLoadedCoopsPigeonsInSlotOrder)
{
    // Two loaded coops and one awaiting its reload, all within 12 tiles of
    // the general.
    CInstance* a = Coop(Sx - 80, Sy);
    CInstance* b = Coop(Sx + 80, Sy);
    CInstance* r = Coop(Sx, Sy + 60);
    ASSERT_NE(r, nullptr);
    On(r, [] {
        current_shots = 0;
        state = await_reload_state;
    });
    Call(r);
    CInstance* g = Enemy(game::obj_pigeonnier_general, Sx, Sy - 100);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Num(g, roost_count), 3);
    CInstance* floor = Place(game::obj_solid, Sx, Sy - 20);
    CInstance* player = Player(Sx + 500, Sy - 300, true);

    struct Case {
        const char* name;
        bool lands;
    };
    for (const Case k : {Case{"a landing", true}, Case{"a touch of the player", false}}) {
        SCOPED_TRACE(k.name);
        for (CInstance* c : {a, b}) {
            On(c, [] { ini(); });
            for (int s = 0; s < 4; ++s) On(Pigeon(c, s), [] { ini(); });
        }
        CInstance* e = Enemy(game::obj_squabber_bomba, Sx, Sy - 60, {{&owner, Id(g)}});
        ASSERT_NE(e, nullptr);
        double ex = 0, ey = 0;
        if (k.lands) {
            On(e, [] { drop(); });
            for (int i = 0; i < 100 && Active(Id(e)); ++i) Call(e);
            ASSERT_FALSE(Active(Id(e)));
            CInstance* boom = Nth(game::obj_explosion, Count(game::obj_explosion) - 1);
            ex = Num(boom, x);
            ey = Num(boom, y);
        } else {
            On(e, [&] { on_hit_other(Get(player, my_hurtbox)); });
            ex = Num(player, x);
            ey = Num(player, y);
        }
        for (CInstance* c : {a, b}) {
            const int puffs = Count(game::obj_dust);
            Call(c);
            EXPECT_EQ(SlotsOf(c, PuffsSince(puffs)), (std::vector<int>{3, 2, 1, 0}));
            for (int s = 0; s < 4; ++s) {
                CInstance* p = Pigeon(c, s);
                EXPECT_TRUE(Fired(p));
                EXPECT_EQ(Num(p, x_targ), ex);
                EXPECT_EQ(Num(p, y_targ), ey);
                if (!k.lands) {
                    EXPECT_TRUE(Names(Get(p, missile_target), player));
                }
            }
            EXPECT_TRUE(StateIs(c, await_reload_state));
        }
        EXPECT_EQ(Num(r, target_x), Sx) << "the coop awaiting its reload is not ordered";
        EXPECT_EQ(Ref(r, target), nullptr);
        On(Manager(), [&] { instance_destroy(game::obj_explosion); });
    }
    On(Manager(), [&] { instance_destroy(Id(floor)); });
}

} // namespace pigeon_test
