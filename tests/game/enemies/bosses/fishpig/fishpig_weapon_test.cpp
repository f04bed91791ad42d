// The fishpig boss's weapon through the game's own frames: a volley and its
// reload, a volley cut short by standing markers, the force-missile
// trigger's one shot, the jam's sinking and the crusher sent once the
// player's strong form has come and gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/enemies/bosses/fishpig/FishpigGame.h"

namespace fishpig_test {

using namespace kit;
using namespace game::enemies::bosses::fishpig;

namespace {
Var NoOpWeapon_v{"NoOpFunction"};

int CountOf(const std::vector<double>& v, double what)
{
    return static_cast<int>(std::count(v.begin(), v.end(), what));
}
} // namespace

// A boss standing in wait 0 with a far player, updated by the game.
class FishpigWeaponTest : public FishpigGame {
protected:
    CInstance* ArmedBoss()
    {
        CInstance* boss = Boss();
        if (boss == nullptr) return nullptr;
        Player(2000, 60);
        On(boss, [] {
            ignore_cull_test = true;
            timr2 = 0;
            ispeed = 0;
            iindex = 0;
            spawn_timer = 0;
            state = firing_missiles_state;
        });
        Sounds();
        return boss;
    }
    // A trigger of that object over the riding boss, which the player, held
    // 8.5 tiles behind, keeps inside it.
    CInstance* TriggerOnTheRide(CInstance* boss, const kit::Value& object)
    {
        const double bx = Num(boss, x), by = Num(boss, y);
        On(Nth(game::obj_tumbo, 0), [&] { x = bx - 8.5 * tile_; });
        On(boss, [] {
            state = follow_path_state;
            shots_fired = 0;
        });
        return Place(object, bx, by - 20);
    }
};

TEST_F(FishpigWeaponTest, AVolleyFiresThreeMissilesThenReloadsThroughItsThreeStages)
{
    CInstance* boss = ArmedBoss();
    ASSERT_NE(boss, nullptr);
    std::vector<int> cue_frames, shot_frames;
    int reload_frame = -1;
    for (int f = 1; f <= 400 && reload_frame < 0; ++f) {
        const int missiles = Count(game::obj_squabber_missile);
        ASSERT_TRUE(Frames(1));
        const std::vector<double> heard = Sounds();
        for (int k = 0; k < CountOf(heard, game::snd_sfx_061.index); ++k) cue_frames.push_back(f);
        if (Count(game::obj_squabber_missile) > missiles) shot_frames.push_back(f);
        if (StateIs(boss, reload_state)) reload_frame = f;
    }
    ASSERT_GE(cue_frames.size(), 2u);
    EXPECT_EQ(cue_frames[0], 1) << "the volley's opening sound";
    EXPECT_EQ(cue_frames[1], 46) << "the wind-up's cue in its 46th frame";
    EXPECT_EQ(shot_frames.size(), 3u);
    ASSERT_FALSE(shot_frames.empty());
    EXPECT_EQ(reload_frame, shot_frames.back()) << "the reload starts with the third shot";
    EXPECT_EQ(Num(boss, shots_fired), 0);
    EXPECT_FALSE(Truth(boss, fire_started));

    // The reload: 213, 215, then 214 with sound 60 once; then the riding
    // pose and the wait, its timer from 0.
    std::vector<double> stages{Num(boss, sprite_index)};
    int sound60 = 0;
    int f = 0;
    for (; f < 2000 && StateIs(boss, reload_state); ++f) {
        ASSERT_TRUE(Frames(1));
        sound60 += CountOf(Sounds(), game::snd_sfx_060.index);
        const double s = Num(boss, sprite_index);
        if (StateIs(boss, reload_state) && s != stages.back()) stages.push_back(s);
    }
    EXPECT_EQ(stages, (std::vector<double>{213, 215, 214}));
    EXPECT_EQ(sound60, 1);
    EXPECT_TRUE(InWait(boss, 0));
    EXPECT_EQ(Num(boss, sprite_index), game::spr_fishpig_ride.index);
    EXPECT_LE(Num(boss, spawn_timer), 1) << "the wait's timer starts again";
}

TEST_F(FishpigWeaponTest, AVolleyBeginningAmongThreeMarkersEndsAtOnce)
{
    CInstance* boss = ArmedBoss();
    ASSERT_NE(boss, nullptr);
    for (int i = 0; i < 3; ++i) Place(game::obj_squabber_lockon, 2000, 60);
    On(boss, [] {
        shots_fired = 1;
        state = firing_missiles_state;
    });
    Call(boss);
    EXPECT_TRUE(InWait(boss, 0));
    EXPECT_EQ(Num(boss, shots_fired), 1) << "the count is kept";
    EXPECT_FALSE(Truth(boss, fire_started));
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Count(game::obj_squabber_missile), 0);
}

TEST_F(FishpigWeaponTest, ATriggerForcesOneShotAndTheNextVolleyIsOneMissile)
{
    CInstance* boss = ArmedBoss();
    ASSERT_NE(boss, nullptr);
    // The boss stays inside the trigger.
    CInstance* trigger = TriggerOnTheRide(boss, game::obj_fishpig_force_missile);
    ASSERT_NE(trigger, nullptr);
    int shots = 0, firing_frames = 0, shot_at = -1;
    bool back_on_path = false;
    for (int f = 0; f < 200; ++f) {
        const int missiles = Count(game::obj_squabber_missile);
        ASSERT_TRUE(Frames(1));
        // Missiles may burst on their own: only new ones count.
        const int fired_now = std::max(0, Count(game::obj_squabber_missile) - missiles);
        if (fired_now > 0 && shot_at < 0) shot_at = firing_frames;
        shots += fired_now;
        if (StateIs(boss, forced_fire_state)) ++firing_frames;
        back_on_path = back_on_path || (shots > 0 && StateIs(boss, follow_path_state));
    }
    EXPECT_EQ(shots, 1) << "one forced missile, however long the boss stays inside";
    EXPECT_TRUE(back_on_path);
    // The riding pose stands still, so the firing animation starts from its
    // first frame and plays through: the shot leaves when it reaches frame 2
    // after the short wind-up, and the state ends when it wraps.
    EXPECT_GT(shot_at, 6) << "the shot waits for the animation";
    EXPECT_GT(firing_frames, shot_at) << "the animation plays on after the shot until it wraps";
    EXPECT_TRUE(Truth(trigger, fired));
    EXPECT_EQ(Num(boss, shots_fired), 2) << "the forced shot does not count";

    // The next volley ends after its first missile.
    On(boss, [] {
        state = firing_missiles_state;
        timr2 = 0;
        ispeed = 0;
    });
    shots = 0;
    for (int f = 0; f < 200 && !StateIs(boss, reload_state); ++f) {
        const int missiles = Count(game::obj_squabber_missile);
        ASSERT_TRUE(Frames(1));
        shots += std::max(0, Count(game::obj_squabber_missile) - missiles);
    }
    EXPECT_TRUE(StateIs(boss, reload_state));
    EXPECT_EQ(shots, 1);
}

// The room's triggers are of the kind the boss's set-up makes anew: one
// forces its shot as the plain trigger does, and a player death (the boss's
// ini) arms it again, so the next attempt at the fight meets it armed.
TEST_F(FishpigWeaponTest, TheRoomsTriggersForceTheirShotAndAPlayerDeathArmsThemAgain)
{
    CInstance* boss = ArmedBoss();
    ASSERT_NE(boss, nullptr);
    CInstance* trigger = TriggerOnTheRide(boss, game::obj_fishpig_force_missile_rearmed);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(Truth(trigger, fired)) << "armed from its Create, the plain trigger's";
    bool forced = false;
    for (int f = 0; f < 30 && !forced; ++f) {
        ASSERT_TRUE(Frames(1));
        forced = StateIs(boss, forced_fire_state);
    }
    EXPECT_TRUE(forced) << "its collision with the boss is the plain trigger's";
    EXPECT_TRUE(Truth(trigger, fired));
    On(boss, [] { ini(); });
    EXPECT_FALSE(Truth(trigger, fired)) << "the set-up made it anew";
    // A plain trigger, which the set-up does not touch, stays spent.
    CInstance* plain = Place(game::obj_fishpig_force_missile, Num(boss, x) - 400, Num(boss, y));
    ASSERT_NE(plain, nullptr);
    Set(plain, fired, true);
    On(boss, [] { ini(); });
    EXPECT_TRUE(Truth(plain, fired));
}

TEST_F(FishpigWeaponTest, MissilesLeaveTheMuzzleOnTheSideTheBossFaces)
{
    CInstance* boss = ArmedBoss();
    ASSERT_NE(boss, nullptr);
    const double bx = Num(boss, x);
    for (double facing : {1.0, -1.0}) {
        On(boss, [&] {
            xscale = facing;
            fire_lobbed_missile();
        });
        CInstance* missile = Nth(game::obj_squabber_missile, Count(game::obj_squabber_missile) - 1);
        CInstance* marker = Nth(game::obj_squabber_lockon, Count(game::obj_squabber_lockon) - 1);
        ASSERT_NE(missile, nullptr);
        ASSERT_NE(marker, nullptr);
        EXPECT_NEAR(Num(missile, x), bx + 30 * facing, 1e-3);
        EXPECT_EQ(Num(missile, direction), facing > 0 ? 0 : 180);
        EXPECT_EQ(Num(marker, x), 2000);
        EXPECT_EQ(Num(marker, y), 60);
        EXPECT_TRUE(Names(Get(missile, missile_target), marker));
        EXPECT_TRUE(Names(Get(marker, squab), missile));
    }
    EXPECT_EQ(CountOf(Sounds(), game::snd_cannon.index), 2);
}

TEST_F(FishpigWeaponTest, TheJamSinksTheBossToTheFloorThenTheRepairSendsTheCrusherOnce)
{
    CInstance* boss = Boss();
    CInstance* player = Player(2000, 60);
    CInstance* crusher = Crate(kFinalCrusher, 3000, -400);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(crusher, nullptr);
    const double bx = Num(boss, x), by = Num(boss, y);
    // A floor whose top is 3 pixels under the boss's mask.
    On(boss, [] { sprite_index = game::spr_fishpig_jammed; });
    const double bottom = Num(boss, bbox_bottom);
    Place(game::obj_solid, bx, bottom + 3 + 8, {{&image_xscale, Value(10)}});
    On(boss, [] {
        iindex = 0;
        state = try_fire_missile_state;
    });
    Sounds();
    // The state itself does not animate: iindex stays 0, and the jam comes
    // in the first frame whose step would reach frame 2.
    Call(boss);
    EXPECT_TRUE(StateIs(boss, try_fire_missile_state)) << "a step of 0.2 does not reach frame 2";
    On(boss, [] { iindex = 1.9; });
    Call(boss);
    EXPECT_TRUE(StateIs(boss, borked_weapon_state));
    EXPECT_EQ(Num(boss, iindex), 0);
    EXPECT_NEAR(Num(boss, ispeed), 0.2, 1e-6);
    EXPECT_EQ(CountOf(Sounds(), game::snd_sfx_057.index), 1);
    EXPECT_EQ(Count(game::obj_squabber_missile), 0) << "a jammed shot launches nothing";
    std::vector<double> ys;
    for (int f = 0; f < 40 && StateIs(boss, borked_weapon_state); ++f) {
        Call(boss);
        ys.push_back(Num(boss, y));
    }
    EXPECT_TRUE(StateIs(boss, try_fixing_weapon_state));
    ASSERT_GE(ys.size(), 10u);
    EXPECT_NEAR(ys[0] - by, 0.2, 1e-4);
    EXPECT_NEAR(ys[5] - ys[4], 0.2, 1e-4);
    EXPECT_EQ(Num(boss, iangle), 0);

    // The repair: swole, then normal form; the crusher goes in that first
    // normal frame, once.
    Call(boss, 5);
    EXPECT_FALSE(StateIs(crusher, crush_fishpig_state));
    On(player, [] { is_swole = true; });
    Call(boss, 5);
    EXPECT_TRUE(Truth(boss, saw_swole));
    EXPECT_FALSE(StateIs(crusher, crush_fishpig_state));
    On(player, [] { is_swole = false; });
    Call(boss);
    EXPECT_TRUE(StateIs(crusher, crush_fishpig_state));
    EXPECT_TRUE(Truth(boss, crate_sent));
    SetState(crusher, awaiting_state);
    On(player, [] { is_swole = true; });
    Call(boss, 2);
    On(player, [] { is_swole = false; });
    Call(boss, 2);
    EXPECT_TRUE(StateIs(crusher, awaiting_state)) << "sent once";
    EXPECT_TRUE(StateIs(boss, try_fixing_weapon_state)) << "the boss never leaves the repair by itself";
}

TEST_F(FishpigWeaponTest, APlayerNeverSwoleDuringTheRepairNeverSendsTheCrusher)
{
    CInstance* boss = Boss();
    Player(2000, 60);
    CInstance* crusher = Crate(kFinalCrusher, 3000, -400);
    ASSERT_NE(boss, nullptr);
    SetState(boss, try_fixing_weapon_state);
    Call(boss, 100);
    EXPECT_FALSE(StateIs(crusher, crush_fishpig_state));
    EXPECT_FALSE(Truth(boss, crate_sent));
    EXPECT_EQ(Num(boss, timr), 100);
}

} // namespace fishpig_test
