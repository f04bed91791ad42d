// The fishpig boss object and its section waits: what Create and ini leave,
// the smoke and the lean of its own update, the twelve-frame first state,
// the End key, a restart after the player's death, and each section's
// volleys, crate drops and switches.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/enemies/bosses/fishpig/FishpigGame.h"

namespace fishpig_test {

using namespace kit;
using namespace game::enemies::bosses::fishpig;

namespace {
Var NoOpBoss_v{"NoOpFunction"};
Builtin asset_get_index_b{"asset_get_index"}, path_get_length_b{"path_get_length"};
} // namespace

TEST_F(FishpigTest, CreateAndIniLeaveTheFightAtItsStart)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    double path1 = 0, len1 = 0;
    // The path and its length are asked of the engine, so the table below does not depend on the
    // asset's number.
    On(Manager(), [&] {
        path1 = asset_get_index_b("fishpig_path_1"_s).Real();
        len1 = path_get_length_b(path1).Real();
    });
    // Pairs each variable with its starting value, so one loop checks them all and a failure
    // prints the variable's name.
    struct Field {
        const Var* var;
        double value;
    } fields[] = {{&path_state, 1},       {&dist_traveled, 0},  {&current_path, path1}, {&path_len, len1},
                  {&spawn_timer, 0},      {&shots_fired, 0},    {&current_max_shots, 3}, {&timr2, 0},
                  {&harm_bounce_timer, 0}, {&reload_step, 0},   {&reload_spd, 0.5},     {&fade, 0},
                  {&fade_col, 3153933},   {&cage_x, 3920},      {&cage_y, 216},         {&x, 400},
                  {&y, 128},              {&fake_timr, 0},      {&bob, 0}};
    for (const Field& f : fields) EXPECT_DOUBLE_EQ(Num(boss, *f.var), f.value) << f.var->name();
    for (const Var* flag : {&saw_swole, &crate_sent, &fire_started, &cycled_anim, &fake_advance}) {
        EXPECT_FALSE(Truth(boss, *flag)) << flag->name();
    }
    EXPECT_TRUE(StateIs(boss, follow_path_state));
    // An ASSERT in here leaves only the lambda; the test body goes on after it.
    On(boss, [] {
        EXPECT_TRUE(Value(fake_prev).IsUndefined());
        const Value sprs = reload_sprs, mults = reload_mults, list = crates;
        ASSERT_EQ(sprs.ArrayLength(), 3);
        EXPECT_EQ(sprs[0].get().Real(), 213);
        EXPECT_EQ(sprs[1].get().Real(), 215);
        EXPECT_EQ(sprs[2].get().Real(), 214);
        EXPECT_EQ(mults[0].get().Real(), 1);
        EXPECT_EQ(mults[1].get().Real(), 1);
        EXPECT_EQ(mults[2].get().Real(), 0.5);
        ASSERT_EQ(Value(waiting_states).ArrayLength(), 5);
        ASSERT_EQ(list.ArrayLength(), 10);
        for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(list[i].get().Int(), 100900 + i) << "crate " << i;
    });
}

TEST_F(FishpigTest, IniStateStartsThePathOnItsTwelfthFrame)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // Path 2 starts at x 1000 and path 1 at 400, so the final position shows that path_state was
    // obeyed. With x at 0, an early move would show as well.
    On(boss, [] {
        path_state = 2;
        timr = 0;
        x = 0;
        state = ini_state;
    });
    // Eleven runs must change nothing; the single run after them is the twelfth.
    Call(boss, 11);
    EXPECT_TRUE(StateIs(boss, ini_state));
    EXPECT_EQ(Num(boss, x), 0);
    Call(boss);
    EXPECT_TRUE(StateIs(boss, follow_path_state));
    EXPECT_EQ(Num(boss, x), 1000) << "the first point of path 2";
    EXPECT_EQ(Num(boss, timr), 0);
}

// The smoke and the lean through the game's own frames, the boss moved by
// the test between them (its state does nothing).
TEST_F(FishpigTest, SmokeComesFasterAndTheLeanFollowsTheMove)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // The boss is updated wherever the camera is, and with an idle state only the test moves it.
    On(boss, [] {
        ignore_cull_test = true;
        state = NoOpBoss_v;
    });
    // Speed is in pixels per frame, gap is the frames between puffs and lean is the settled angle.
    // Speeds 3 and 6 expect the same values, so both effects have reached their limit by 3. The
    // gap of 0 at speed 1 is a filler that is not compared.
    struct Case {
        double speed, gap, lean;
    } cases[] = {{0, 22, 0}, {1, 0, -5}, {3, 6, -14}, {6, 6, -14}};
    for (const Case& c : cases) {
        On(boss, [] {
            smk = 0;
            lean = 0;
            lean_v = 0;
        });
        // One frame without a move runs first. The smoke counter is then cleared and the puffs
        // recorded so far are thrown away, so f counts from an empty counter.
        ASSERT_TRUE(Frames(1));
        On(boss, [] { smk = 0; });
        Made(game::obj_plane_exhaust);
        std::vector<int> puffs;
        // Long enough for the lean to settle and for several puffs even at rest: a gap of 22 gives
        // nine of them, on frames 22 to 198.
        for (int f = 1; f <= 200; ++f) {
            // Moved before the frame, so the boss's own update finds it displaced by exactly the
            // case's speed.
            On(boss, [&] { x += c.speed; });
            ASSERT_TRUE(Frames(1));
            if (Made(game::obj_plane_exhaust) > 0) puffs.push_back(f);
        }
        ASSERT_GE(puffs.size(), 3u) << "speed " << c.speed;
        if (c.speed == 0 || c.speed >= 3) {
            EXPECT_EQ(puffs[0], c.gap) << "speed " << c.speed;
            for (size_t i = 1; i < puffs.size(); ++i) EXPECT_EQ(puffs[i] - puffs[i - 1], c.gap) << "speed " << c.speed;
        }
        EXPECT_NEAR(Num(boss, lean), c.lean, 1e-3) << "speed " << c.speed;
    }
}

TEST_F(FishpigTest, TheEndKeySkipsToTheNextPathButNotPastTheLast)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // Key 35 is End. The x of 10 lies off the path, so the 1000 checked below can only come from
    // the start of path 2.
    On(boss, [] {
        state = Value(waiting_states)[0];
        x = 10;
        game::Object_obj_boss_fishpig_KeyPress_35();
    });
    EXPECT_EQ(Num(boss, path_state), 2);
    EXPECT_TRUE(StateIs(boss, follow_path_state));
    EXPECT_EQ(Num(boss, x), 1000);
    EXPECT_EQ(Num(boss, dist_traveled), 0);
    // The wait is set after start_path, so the key press finds the boss waiting whatever state
    // start_path chose.
    On(boss, [] {
        path_state = 5;
        start_path();
        state = Value(waiting_states)[4];
        game::Object_obj_boss_fishpig_KeyPress_35();
    });
    EXPECT_EQ(Num(boss, path_state), 5);
    EXPECT_TRUE(InWait(boss, 4)) << "nothing follows the last path";
}

TEST_F(FishpigTest, APathThatIsNotThereIsAnErrorNamingIt)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // RunOn hands back the error's text. With no error the name would not be found, so the check
    // also fails if start_path accepts path 6.
    const std::string error = RunOn(boss, [] {
        path_state = 6;
        start_path();
    });
    EXPECT_NE(error.find("fishpig_path_6"), std::string::npos) << error;
}

TEST_F(FishpigTest, APlayerDeathRestartsTheFightFromPathOne)
{
    CInstance* boss = Boss();
    CInstance* missile = Place(game::obj_squabber_missile, 600, 100);
    CInstance* marker = Place(game::obj_squabber_lockon, 600, 100);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(marker, nullptr);
    // Everything ini has to restore is first moved off its starting value. Two shifts leave eight
    // of the ten crates, so the count of 10 below proves that the list is built anew.
    On(boss, [] {
        path_state = 3;
        start_path();
        state = Value(waiting_states)[2];
        array_shift(crates);
        array_shift(crates);
        spawn_timer = 50;
        shots_fired = 2;
        saw_swole = true;
        crate_sent = true;
        fire_started = true;
        harm_bounce_timer = 7;
    });
    // The actor framework runs ini again when the player is resurrected.
    On(boss, [] { ini(); });
    EXPECT_EQ(Num(boss, path_state), 1);
    EXPECT_EQ(Num(boss, x), 400);
    EXPECT_EQ(Num(boss, y), 128);
    EXPECT_TRUE(StateIs(boss, follow_path_state));
    for (const Var* v : {&spawn_timer, &shots_fired, &harm_bounce_timer, &dist_traveled}) EXPECT_EQ(Num(boss, *v), 0);
    for (const Var* v : {&saw_swole, &crate_sent, &fire_started}) EXPECT_FALSE(Truth(boss, *v)) << v->name();
    On(boss, [] { EXPECT_EQ(Value(crates).ArrayLength(), 10); });
    // The missile and the marker placed above must be gone, so a restart also clears what was in
    // the air.
    EXPECT_EQ(Count(game::obj_squabber_missile), 0);
    EXPECT_EQ(Count(game::obj_squabber_lockon), 0);
}

// ---- the section waits ------------------------------------------------------------------------

TEST_F(FishpigTest, TheFirstWaitsFireOnTheirTimerUntilTheirSwitchReports)
{
    CInstance* boss = Boss();
    Player(2000, 128);
    ASSERT_NE(boss, nullptr);
    // Wait 0 with its switch held down: "!pressed" is false, volleys only.
    CInstance* held = Switch(kSwitchWait0, true);
    ASSERT_NE(held, nullptr);
    // An iindex of 3 makes the reset to 0 visible when the volley starts.
    On(boss, [] {
        state = Value(waiting_states)[0];
        spawn_timer = 0;
        iindex = 3;
    });
    // From 0 the timer lets 120 runs pass and fires on the next.
    Call(boss, 120);
    EXPECT_TRUE(InWait(boss, 0));
    Call(boss);
    EXPECT_TRUE(StateIs(boss, firing_missiles_state)) << "the 121st frame";
    EXPECT_EQ(Num(boss, iindex), 0);
    EXPECT_EQ(Num(boss, spawn_timer), 0);

    // The switch reporting in the frame of the volley: the boss leaves.
    On(boss, [] {
        state = Value(waiting_states)[0];
        spawn_timer = 120;
    });
    HoldDown(held, false);
    RefreshSignals();
    Call(boss);
    EXPECT_EQ(Num(boss, path_state), 2);
    EXPECT_TRUE(StateIs(boss, follow_path_state));

    // Wait 1 counts on from what wait 0 left and faces the player.
    On(boss, [] {
        state = Value(waiting_states)[1];
        spawn_timer = 100;
        xscale = -1;
    });
    Call(boss, 20);
    EXPECT_TRUE(InWait(boss, 1)) << "no button 100752: it reads as not pressed";
    EXPECT_EQ(Num(boss, xscale), 1);
    Call(boss);
    EXPECT_TRUE(StateIs(boss, firing_missiles_state));
    // The opposite sense to wait 0: this wait ends when its button is pressed, not when it is
    // released.
    CInstance* button = Switch(kSwitchWait1, true);
    ASSERT_NE(button, nullptr);
    On(boss, [] { state = Value(waiting_states)[1]; });
    Call(boss);
    EXPECT_EQ(Num(boss, path_state), 3);

    // Wait 3: its button, and nothing else.
    On(boss, [] {
        path_state = 4;
        state = Value(waiting_states)[3];
    });
    // More than twice the 121 runs that bring a volley in the earlier waits, and still the state
    // does not change.
    Call(boss, 300);
    EXPECT_TRUE(InWait(boss, 3));
    Switch(kSwitchWait3, true);
    Call(boss);
    EXPECT_EQ(Num(boss, path_state), 5);
    EXPECT_TRUE(StateIs(boss, follow_path_state));
}

TEST_F(FishpigTest, WaitZeroWithoutItsSwitchKeepsFiring)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    // No button is placed here. Wait 0 leaves on a switch that is not pressed, but a missing one
    // must not count as that, so the boss fires and path_state stays 1.
    On(boss, [] {
        state = Value(waiting_states)[0];
        spawn_timer = 0;
    });
    Call(boss, 121);
    EXPECT_TRUE(StateIs(boss, firing_missiles_state));
    EXPECT_EQ(Num(boss, path_state), 1);
}

TEST_F(FishpigTest, WaitTwoDropsItsCratesFasterAsTheRowEmpties)
{
    CInstance* boss = Boss();
    Player(100, 128);
    ASSERT_NE(boss, nullptr);
    std::vector<CInstance*> row;
    // The ids rise along the row, so row[i] is the crate that entry i of the boss's list names.
    for (int i = 0; i < 10; ++i) row.push_back(Crate(kFirstCrate + i, 1800 + 40 * i, -200));
    // The high spawn_timer stands for a count left by earlier waits; the first drop still takes 78
    // runs, so it has no effect on the gap.
    On(boss, [] {
        path_state = 3;
        state = Value(waiting_states)[2];
        timr = 0;
        spawn_timer = 500;
    });
    std::vector<int> gaps;
    int last = 0;
    // The ten expected gaps add up to 640 runs, so 700 leaves room for the last drop and still
    // ends the loop if the drops stop.
    for (int f = 1; f <= 700 && gaps.size() < 10; ++f) {
        int before = 0, after = 0;
        On(boss, [&] { before = Value(crates).ArrayLength(); });
        Call(boss);
        On(boss, [&] { after = Value(crates).ArrayLength(); });
        // A drop is seen as the boss's list getting shorter across one run.
        if (after < before) {
            gaps.push_back(f - last);
            last = f;
            // gaps has just grown, so its size less one is the index of the crate dropped now;
            // this also checks that they fall in row order.
            EXPECT_TRUE(StateIs(row[gaps.size() - 1], falling_state)) << "crate " << gaps.size() - 1;
            // The tenth drop ends the wait within the same run, so the boss is expected to be
            // waiting only after the first nine.
            if (gaps.size() < 10) {
                EXPECT_TRUE(InWait(boss, 2));
            }
        }
    }
    EXPECT_EQ(gaps, (std::vector<int>{78, 76, 74, 71, 68, 65, 61, 56, 50, 41}));
    EXPECT_EQ(Num(boss, path_state), 4) << "on in the frame of the last drop";
    EXPECT_TRUE(StateIs(boss, follow_path_state));
    EXPECT_EQ(Num(boss, xscale), -1) << "facing the player behind it";
}

TEST_F(FishpigTest, WaitFourHandsOverToTheJamAtOnceFacingThePlayer)
{
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    double bx = Num(boss, x);
    // Sharing the boss's x gives a horizontal distance of zero, the tie that has to resolve to the
    // right. The xscale of -1 set below makes that turn visible.
    Player(bx, 40);
    On(boss, [] {
        path_state = 5;
        state = Value(waiting_states)[4];
        iindex = 2.5;
        xscale = -1;
    });
    // A single run is enough, as this wait has no timer or switch to wait for.
    Call(boss);
    EXPECT_TRUE(StateIs(boss, try_fire_missile_state));
    EXPECT_EQ(Num(boss, iindex), 0);
    EXPECT_EQ(Num(boss, xscale), 1) << "a player straight above faces it right";
}

} // namespace fishpig_test
