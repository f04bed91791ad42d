// The player's death on the sample game: the instant of death, the dying
// fall against a python3 model, the death particle ring and its single
// report, and the game manager's answer: a life taken, the respawn behind
// the covered screen (camera, layers, underground actors, shake, pause) or
// the game over, also when the fader is busy at the moment of death.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Object/Instance.h"
#include "game/core/player_states/DeathNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace player_death_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;
using namespace game::core::player_death;

Var fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"}, dist{"dist"}, dir{"dir"}, depth_v{"depth"};
Builtin layer_create{"layer_create"}, layer_get_visible{"layer_get_visible"},
    instance_deactivate_object_b{"instance_deactivate_object"}, instance_find{"instance_find"};

// The native updates an underground actor's list holds: each notes its
// number, and the id of the self it ran with, when called.
std::vector<int> Called;
// Filled in step with Called, so entry i of both belongs to the same call. Both are file-level and
// outlive a test, which is why SetUp empties them.
std::vector<int32_t> CalledOn;

// The number is a template argument because a compiled script function carries no data of its own:
// Noted<1> and Noted<2> are two separate functions with the same signature, and can be told apart
// in Called.
template <int N>
RValue* Noted(CInstance* self, CInstance*, RValue* result, int, RValue**)
{
    Called.push_back(N);
    // A call without a self is noted as -1 rather than dereferenced, so it shows up as a mismatch
    // in the expected ids.
    CalledOn.push_back(self != nullptr ? self->m_ID : -1);
    // The caller's result slot is filled in completely as undefined, so nothing left in it from
    // before can be read as a return value.
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

// The method is made with a null last argument, so the id that Noted records comes from whoever
// runs the list and not from here. The check on CalledOn rests on this.
Value NativeMethod(CompiledScriptFunction f)
{
    Value out;
    MakeMethod(&out.v, f, nullptr);
    return out;
}

// Runs the python3 model and returns one row of numbers for each line it prints. A row ends at the
// first field that is not a number, and a line that yields no number is dropped. A model that
// fails or prints too little therefore gives too few rows, which is why callers assert the row
// count before they index into it.
std::vector<std::vector<double>> ModelLines(const std::vector<std::string>& arguments)
{
    std::istringstream in(manager_test::RunModel("player_death/death_model.py", arguments));
    std::vector<std::vector<double>> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<double> row;
        for (double v; fields >> v;) row.push_back(v);
        if (!row.empty()) out.push_back(row);
    }
    return out;
}

class PlayerDeathTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        Called.clear();
        CalledOn.clear();
    }

    // The tests that stay in the title room and report no death share one
    // booted game (the boot is most of a test's time): what such a test made
    // goes at its end, and the manager's pause, shake, combo, lives and
    // onions held and the sound player's voices are put back. One whose death was reported
    // (the lives changed) leaves its game to end: the respawn has begun.
    bool Shared()
    {
        // A failed start returns before shared_ is set, so TearDown does not try to put back
        // values that were never read. Callers wrap this in ASSERT_TRUE to end the test there.
        if (!StartShared([&] { return BootSample(); }, {&pause_frames, &combo, &ss_t, &ss_mag, &player_lives})) {
            return false;
        }
        // The baseline that TearDown compares with, so it has to be read before the test can
        // change the lives.
        lives_ = Lives();
        // These three are held by hand because they are not variables of the manager itself, as
        // those passed to StartShared are: the voices are statics of SoundPlayer and the onions
        // are a member of the data struct. TearDown puts them back by index, so the order here and
        // there must agree.
        OnManager([&] {
            const Value sound_player = static_get(game::SoundPlayer);
            voices_ = {Value(sound_player[swumbo_voice]), Value(sound_player[ducked_voice]),
                       Value(Value(data)[onions])};
        });
        shared_ = true;
        return true;
    }
    void TearDown() override
    {
        // Only a test that came through Shared has anything to put back. The manager is checked
        // first because both Lives and the restoring code run on it, and a test may have ended the
        // game.
        if (shared_ && Running() && Manager() != nullptr) {
            if (Lives() != lives_) {
                Stop();
            } else {
                OnManager([&] {
                    const Value sound_player = static_get(game::SoundPlayer);
                    sound_player[swumbo_voice] = voices_[0];
                    sound_player[ducked_voice] = voices_[1];
                    const Value level = data;
                    level[onions] = voices_[2];
                });
            }
        }
        // Emptied in every case, and before the base class tears down, so no held Value is carried
        // past a game that may end there.
        voices_.clear();
        ManagerGame::TearDown();
    }

    // A player made on the room's instance layer and registered for the
    // room start as a placed one is.
    CInstance* MakePlayer(double px, double py)
    {
        // Stays null when the creation fails, and null is then returned for the caller to assert
        // on. The checks in this function are EXPECT because gtest's ASSERT macros need a function
        // that returns void.
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_layer(px, py, "Instances"_s, game::obj_tumbo);
                      made = InstanceById(i.Int());
                  }),
                  "");
        if (made != nullptr) {
            // Runs with the new player as self, in a second run after the creation, since the
            // room-start code works on the instance it is called for.
            EXPECT_EQ(RunOn(made, [] { RoomIni(); }), "");
        }
        return made;
    }

    // The kill as the player's KillActor makes it.
    void Kill(CInstance* p)
    {
        // A failure here returns from Kill only, so the test goes on. The life state is written
        // after tumbo_die, in the same run, so no frame can pass between the two.
        ASSERT_EQ(RunOn(p, [] {
                      game::tumbo_die();
                      death_state = integer(DYING);
                  }),
                  "");
    }

    double Lives() { return Number(Manager(), "player_lives"); }

    // Runs frames until the player's life state is the one wanted, at most
    // limit; the frames run (limit + 1 when it never came).
    int RunUntilLifeState(CInstance* p, int64_t wanted, int limit)
    {
        for (int n = 1; n <= limit; ++n) {
            if (!RunFrames(1)) return limit + 1;
            if (static_cast<int64_t>(Number(p, "death_state")) == wanted) return n;
        }
        return limit + 1;
    }

private:
    // Stays false for the tests that boot a game of their own with BootSample, and TearDown then
    // puts nothing back for them.
    bool shared_ = false;
    double lives_ = 0;
    // The voice handles (numbers, or undefined) and the onions held.
    std::vector<Value> voices_;
};

// Each case puts known values in place, kills the player and writes all that changed into one
// string, so a mismatch shows the whole outcome at once. The speed is opposite to the facing:
// facing 1 gives hspd -4, facing -1 gives 4, and both rise with vspd -7.
TEST_F(PlayerDeathTest, TheInstantOfDeathThrowsThePlayerBackwardsStopsTheSwoleMusicAndCountsTheDeath)
{
    ASSERT_TRUE(Shared());
    struct Case {
        double facing;
        bool swole_music;
        const char* expected;
    };
    const Case cases[] = {
        {1, false, "hspd -4 vspd -7 combo 0 deaths +1 onions 5 shake 15/8 pause>=30 boxes gone ducked kept"},
        {-1, true, "hspd 4 vspd -7 combo 0 deaths +1 onions 5 shake 15/8 pause>=30 boxes gone voices cleared"},
    };
    for (const Case& c : cases) {
        CInstance* p = MakePlayer(150, 80);
        ASSERT_NE(p, nullptr);
        std::string seen;
        ASSERT_EQ(RunOn(p, [&] {
                      const Value manager = Value(game::QV);
                      const Value sound_player = static_get(game::SoundPlayer);
                      xscale = c.facing;
                      // Neither the combo nor the onions start at zero, so the result tells apart
                      // what the death resets (combo 7 to 0) and what it leaves for the end of the
                      // fall (onions still 5).
                      manager[combo] = 7;
                      manager[data][onions] = 5;
                      // Zeroed so that the 15/8 seen afterwards can only come from this death and
                      // not from the shake of the case before.
                      manager[ss_t] = 0;
                      manager[ss_mag] = 0;
                      // Compared as a difference because the count of deaths is not among the
                      // values the fixture puts back, so in a shared game it depends on the tests
                      // that ran earlier.
                      const double deaths_before = manager[data][deaths].get().Real();
                      sound_player[swumbo_voice] =
                          c.swole_music ? game::PlatterPlay(game::snd_tumbo_hurt, true) : Value(undefined);
                      // The 9 is only a marker. Without swole music tumbo_die must leave it alone;
                      // with the music it must clear this voice together with the swole one.
                      sound_player[ducked_voice] = 9;
                      game::tumbo_die();
                      death_state = integer(DYING);
                      std::ostringstream out;
                      out << "hspd " << Value(hspd).Real() << " vspd " << Value(vspd).Real() << " combo "
                          << manager[combo].get().Real() << " deaths +"
                          << manager[data][deaths].get().Real() - deaths_before << " onions "
                          << manager[data][onions].get().Real() << " shake " << manager[ss_t].get().Real() << "/"
                          << manager[ss_mag].get().Real()
                          << (manager[pause_frames].get().Real() >= 30 ? " pause>=30" : " pause short")
                          << (Value(my_hitbox) == Value(noone) && Value(my_hurtbox) == Value(noone) ? " boxes gone"
                                                                                                     : " boxes kept");
                      if (c.swole_music) {
                          out << (sound_player[swumbo_voice].get().IsUndefined() &&
                                          sound_player[ducked_voice].get().IsUndefined()
                                      ? " voices cleared"
                                      : " voices kept");
                      } else {
                          out << (sound_player[ducked_voice].get() == Value(9) ? " ducked kept" : " ducked touched");
                      }
                      seen = out.str();
                      // Called last, once everything has been read, so the next case begins
                      // without this player.
                      instance_destroy();
                  }),
                  "");
        EXPECT_EQ(seen, c.expected) << "facing " << c.facing;
    }
}

// Calls the dying state directly, one call for each row of the model, instead of running frames.
// The screen pause that a death sets thus cannot hold the player back, and row n always matches
// update n + 1.
TEST_F(PlayerDeathTest, TheDyingFallFollowsTheModelAndItsLastUpdateHandsTheDeathToTheController)
{
    ASSERT_TRUE(Shared());
    struct Case {
        double facing, start_x;
        int timer;
    };
    // Placed so that the fall meets neither the title room's floor nor an
    // edge of the view.
    constexpr double kFallY = 92;
    // The third case is the shortest fall: with a timer of 0 the model has a single row, and the
    // very first update must already end the fall and hand the death over.
    const Case cases[] = {{1, 150, 30}, {-1, 100, 30}, {1, 150, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("facing " + std::to_string(c.facing) + " timer " + std::to_string(c.timer));
        const auto model = ModelLines({"fall", std::to_string(c.facing), std::to_string(c.timer)});
        ASSERT_EQ(model.size(), static_cast<size_t>(c.timer + 1)) << "the fall lasts death_timer + 1 updates";
        CInstance* p = MakePlayer(c.start_x, kFallY);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(RunOn(p, [&] {
                      xscale = c.facing;
                      death_timer = c.timer;
                      const Value manager = Value(game::QV);
                      manager[data][onions] = 5;
                  }),
                  "");
        // The timer and the onions are set before the kill, so the comparison also needs tumbo_die
        // to leave both of them as they are.
        Kill(p);
        for (size_t n = 0; n < model.size(); ++n) {
            std::vector<double> got;
            size_t controllers = 0;
            double onions_held = -1;
            ASSERT_EQ(RunOn(p,
                            [&] {
                                game::tumbo_state_dead();
                                // The order is that of the model's columns. The position is taken
                                // relative to the start, so the same model serves both start
                                // positions.
                                got = {Value(hspd).Real(),
                                       Value(vspd).Real(),
                                       Value(iangle).Real(),
                                       Value(x).Real() - c.start_x,
                                       Value(y).Real() - kFallY,
                                       static_cast<double>(Value(death_state).Int64()),
                                       Value(death_timer).Real()};
                                onions_held = Value(game::QV)[data][onions].get().Real();
                            }),
                      "");
            // This counts every controller in the room, so it relies on each case destroying its
            // own at the end. It must be 0 up to the last update and 1 after it.
            controllers = Instances("obj_death_particle_controller").size();
            ASSERT_EQ(got.size(), model[n].size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i], model[n][i], 1e-4) << "update " << n + 1 << " field " << i;
            }
            const bool last = n + 1 == model.size();
            // The onions are lost with the last update and not at the kill: 5 through the first 30
            // updates of a 30-timer fall, and 0 after the 31st.
            EXPECT_EQ(onions_held, last ? 0 : 5) << "update " << n + 1;
            EXPECT_EQ(controllers, last ? 1u : 0u) << "update " << n + 1;
        }
        CInstance* controller = InstanceOf("obj_death_particle_controller");
        ASSERT_NE(controller, nullptr);
        std::string after;
        ASSERT_EQ(RunOn(p, [&] {
                      const Value c_inst = instance_ref(controller->m_ID);
                      const bool dead_sprite = Value(sprite_index) == Value(game::spr_tumbo_dead);
                      const bool no_state = Value(state) == Value(game::anon_40_1_40_qvl_Script_tumbo_state_dead);
                      const bool here = c_inst[x].get() == Value(x) && c_inst[y].get() == Value(y);
                      after = std::string(dead_sprite ? "dead sprite" : "other sprite") +
                              (Value(iindex) == Value(0) && Value(ispeed) == Value(0) ? " still" : " animated") +
                              (no_state ? " no state" : " a state") + (here ? " controller here" : " elsewhere") +
                              (c_inst[layer].get() == Value(layer) ? " same layer" : " other layer") +
                              (Value(game::QV)[pause_frames].get() >= Value(10) ? " paused" : " running");
                      // Destroyed before any frame can run it, so the controller never reports.
                      // The lives stay as Shared found them, and TearDown can keep the shared game
                      // for the next test.
                      instance_destroy(c_inst);
                      instance_destroy();
                  }),
                  "");
        EXPECT_EQ(after, "dead sprite still no state controller here same layer paused");
    }
}

// Records speed and angle over 20 updates, finds the update at which hspd turns from negative to
// positive, and compares the spin on either side of it.
TEST_F(PlayerDeathTest, ABounceOffTheViewEdgeTurnsTheSpinAround)
{
    ASSERT_TRUE(Shared());
    CInstance* p = MakePlayer(40, 92);
    ASSERT_NE(p, nullptr);
    Kill(p);
    std::vector<double> hs, angles;
    for (int n = 0; n < 20; ++n) {
        ASSERT_EQ(RunOn(p, [&] {
                      game::tumbo_state_dead();
                      hs.push_back(Value(hspd).Real());
                      angles.push_back(Value(iangle).Real());
                  }),
                  "");
    }
    // Zero means that no turn was found. The search starts at 1 because it compares each speed
    // with the one before, so a real turn is never 0.
    size_t turn = 0;
    for (size_t i = 1; i < hs.size() && turn == 0; ++i) {
        if (hs[i - 1] < 0 && hs[i] > 0) turn = i;
    }
    std::string trace;
    for (size_t i = 0; i < hs.size(); ++i) trace += std::to_string(hs[i]) + " ";
    ASSERT_GT(turn, 0u) << "the body thrown left at x 40 meets the view's left edge: " << trace;
    // The step into the turning update itself is left out. With a turn at index 5, angles[4] -
    // angles[3] must be -90 and angles[6] - angles[5] must be 90. A turn at index 1 has no angle
    // two places back, so the angle before the first update is taken as 0.
    EXPECT_EQ(angles[turn - 1] - (turn >= 2 ? angles[turn - 2] : 0), -90);
    EXPECT_EQ(angles[turn + 1] - angles[turn], 90) << "the spin follows hspd";
}

// Steps a controller by hand beside the model with three sprites, then lets a fresh one run
// through real frames to show that the manager hears of the death exactly once.
TEST_F(PlayerDeathTest, TheRingFollowsTheModelAndReportsOnceOnItsLastHoldUpdate)
{
    ASSERT_TRUE(Shared());
    struct Case {
        SpriteAsset sprite;
        int frames;
        size_t hidden_from, report;
    };
    // In each case the report falls 12 updates after the first hidden one: 4 and 16 with two
    // sprite frames, 7 and 19 with three. The two three-frame sprites must give the same numbers.
    const Case cases[] = {
        {game::spr_death_particle, 2, 4, 16},
        {game::spr_particle, 3, 7, 19},
        {game::spr_menu_364, 3, 7, 19},
    };
    // Four reports follow, three by hand and one through the frames, each taking a life. Ten keeps
    // the count well above zero, where the game over would step in. The test ends at 6, which
    // differs from the count Shared noted, so TearDown ends this game.
    ASSERT_EQ(RunOn(Manager(), [] { player_lives = 10; }), "");
    for (const Case& c : cases) {
        SCOPED_TRACE("frames " + std::to_string(c.frames));
        const auto model = ModelLines({"ring", std::to_string(c.frames)});
        ASSERT_EQ(model.size(), c.report);
        // These two check the model against the table before it is used. Update numbers start at 1
        // and rows at 0, so update 4 is row 3; column 3 holds the visibility, which must be 1 in
        // the row before.
        EXPECT_EQ(model[c.hidden_from - 1][3], 0) << "hidden from update " << c.hidden_from;
        if (c.hidden_from > 1) {
            EXPECT_EQ(model[c.hidden_from - 2][3], 1);
        }
        CInstance* ring = nullptr;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value i =
                          instance_create_layer(120, 60, "Instances"_s, game::obj_death_particle_controller);
                      ring = InstanceById(i.Int());
                  }),
                  "");
        ASSERT_NE(ring, nullptr);
        // Kept because the last update destroys the instance. After that the pointer must not be
        // read, and only a lookup by id can tell that it is gone.
        const int32_t ring_id = ring->m_ID;
        ASSERT_EQ(RunOn(ring, [&] { sprite_index = c.sprite; }), "");
        for (size_t n = 0; n < model.size(); ++n) {
            const double lives_before = Lives();
            std::vector<double> got;
            ASSERT_EQ(RunOn(ring, [&] {
                          // The values are copied out in the same run as the update, since after
                          // the reporting update there is no instance left for another run to read
                          // from.
                          Update();
                          got = {Value(dist).Real(), Value(dir).Real(), Value(iindex).Real(),
                                 Value(visible).Truth() ? 1.0 : 0.0};
                      }),
                      "");
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i], model[n][i], 1e-4) << "update " << n + 1 << " field " << i;
            }
            // A bound on the radius that holds whatever the model says.
            EXPECT_LE(got[0], 48);
            // Column 4 of the model is the number of lives this one update takes, so a report that
            // comes early, late or twice fails at the update where it happens.
            EXPECT_EQ(lives_before - Lives(), model[n][4]) << "update " << n + 1;
        }
        EXPECT_EQ(InstanceById(ring_id), nullptr) << "the reporting update destroyed the controller";
    }
    // Through the frames: a fresh controller's 16th frame reports, once.
    const double lives = Lives();
    ASSERT_EQ(RunOn(Manager(), [] {
                  instance_create_layer(120, 60, "Instances"_s, game::obj_death_particle_controller);
              }),
              "");
    int reported_at = 0;
    // Eight frames more than the report needs, so a second report would still show in the count of
    // lives checked below. reported_at keeps only the first one.
    for (int n = 1; n <= 24; ++n) {
        ASSERT_TRUE(RunFrames(1));
        if (reported_at == 0 && Lives() < lives) reported_at = n;
    }
    EXPECT_EQ(reported_at, 16);
    EXPECT_EQ(Lives(), lives - 1);
    EXPECT_TRUE(Instances("obj_death_particle_controller").empty());
}

// Runs the whole chain through frames only: kill, screen pause, fall, ring, wipe and respawn,
// twice, and then a third death that changes the room instead. It boots its own game because it
// spends the lives and leaves the title room.
TEST_F(PlayerDeathTest, ThreeLivesGiveTwoRespawnsAtTheStartAndThenTheGameOver)
{
    ASSERT_TRUE(BootSample());
    CInstance* p = MakePlayer(150, 80);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Lives(), 3);
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE("death " + std::to_string(death));
        // Moved away from where it was made, so that finding it at 150,80 afterwards shows that
        // the respawn brought it back.
        ASSERT_EQ(RunOn(p, [] {
                      x = 60;
                      y = 50;
                  }),
                  "");
        Kill(p);
        // The fall: the 30 frames of the screen pause, then one dying
        // update a frame until the 31st ends it.
        std::vector<double> timers;
        int frames = 0;
        while (frames < 200 && Number(p, "death_state") == DYING) {
            ASSERT_TRUE(RunFrames(1));
            ++frames;
            // The timer is noted only while the player is still dying, so the frame that ends the
            // fall adds nothing here and is counted separately below.
            if (Number(p, "death_state") == DYING) timers.push_back(Number(p, "death_timer"));
        }
        ASSERT_EQ(Number(p, "death_state"), DEAD);
        size_t updates = 1; // the update that ended the fall
        // Each drop of the timer is one dying update, and the frames of the screen pause repeat
        // the value and add none. If the first value noted is 30 and the last 0, that is 30 drops
        // and the ending update, 31 in all. If the first is already 29, there are 29 drops here,
        // and the line below adds the one that came before the first note.
        for (size_t i = 1; i < timers.size(); ++i) updates += timers[i] < timers[i - 1] ? 1 : 0;
        updates += !timers.empty() && timers.front() < 30 ? 1 : 0;
        EXPECT_EQ(updates, 31u);
        EXPECT_GE(frames, 30 + 31);
        // The first death still reads 3 here and 2 once the player is alive again, so the life is
        // taken between the end of the fall and the respawn.
        EXPECT_EQ(Lives(), 4 - death) << "the controller has not reported yet";
        // Controller, closing wipe and its hold, then the respawn and ini.
        EXPECT_LE(RunUntilLifeState(p, ALIVE, 300), 300);
        EXPECT_EQ(Lives(), 3 - death);
        std::string back;
        ASSERT_EQ(RunOn(p, [&] {
                      back = std::to_string(Value(x).Int()) + "," + std::to_string(Value(y).Int()) +
                             (Value(state) == Value(game::tumbo_state_spawn) ? " spawn" : " other") + " timer " +
                             std::to_string(Value(death_timer).Int());
                  }),
                  "");
        // The timer has to be back at 30, or the second death would have a fall of another length
        // and the count of 31 updates above would not hold.
        EXPECT_EQ(back, "150,80 spawn timer 30");
    }
    // The same player instance is killed a third time with one life left. The loop stops as soon
    // as the room has changed, and the 400 frames only bound the wait.
    Kill(p);
    for (int n = 0; n < 400 && CurrentRoomName() != "rm_lvl_select"; ++n) ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(CurrentRoomName(), "rm_lvl_select") << "the third death ends the run";
    EXPECT_EQ(Lives(), 3) << "the game over refills the lives";
}

// Calls the covered continuation directly with no lives left, so the fall and the wipe are not
// needed. Values that a respawn would change are set beforehand to show that they survive.
TEST_F(PlayerDeathTest, TheGameOverRunsNoneOfTheRespawnSteps)
{
    ASSERT_TRUE(BootSample());
    CInstance* p = MakePlayer(150, 80);
    ASSERT_NE(p, nullptr);
    std::string seen;
    ASSERT_EQ(RunOn(p, [] { death_state = integer(DEAD); }), "");
    ASSERT_EQ(RunOn(Manager(), [&] {
                  player_lives = 0;
                  ss_t = 5;
                  ss_mag = 3;
                  game::anon_40_1_40_qvl_Script_QV_on_player_die();
                  seen = std::to_string(Value(player_lives).Int()) + " shake " + std::to_string(Value(ss_t).Int()) +
                         "/" + std::to_string(Value(ss_mag).Int()) + " life state " +
                         std::to_string(Value(game::obj_tumbo)[death_state].get().Int());
              }),
              "");
    // The lives are refilled to 3, while the shake is still 5/3 and the life state is still the
    // one set above. A respawn would have zeroed the shake and moved the life state on to 3.
    EXPECT_EQ(seen, "3 shake 5/3 life state 2");
    for (int n = 0; n < 5 && CurrentRoomName() != "rm_lvl_select"; ++n) ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(CurrentRoomName(), "rm_lvl_select");
}

// Checks the respawn in three stages: what the covered continuation does at once, what waits for
// the manager's next step, and what waits until the screen has opened. A second death then goes
// through the same queue with the underground actors already asleep.
TEST_F(PlayerDeathTest, TheRespawnRestoresCameraLayersAndActorsAndTheOpenedScreenEndsThePause)
{
    ASSERT_TRUE(BootSample());
    CInstance* p = MakePlayer(150, 80);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(RunFrames(45)); // the fader's own opening wipe
    // The screen covered, as the closing wipe leaves it for the continuation.
    ASSERT_EQ(RunOn(Manager(), [] { game::fade_out(); }), "");
    ASSERT_TRUE(RunFrames(80));
    // A death while underground: its layers shown, a surface actor asleep,
    // two underground actors, one with two respawn updates and one without
    // a list, and a shake running.
    CInstance* surface = nullptr;
    CInstance* digger = nullptr;
    CInstance* sleeper = nullptr;
    std::string after;
    ASSERT_EQ(RunOn(p, [] { death_state = integer(DEAD); }), "");
    ASSERT_EQ(RunOn(Manager(), [&] {
                  layer_create(10, "Tiles_1"_s);
                  // The surface tiles start hidden and the two underground layers shown, the
                  // reverse of the "layers 100" expected after the respawn, so each of the three
                  // has to be switched.
                  layer_set_visible("Tiles_1"_s, false);
                  layer_create(11, "TilesUnderground"_s);
                  layer_create(12, "dig_vignette"_s);
                  layer_create(13, "UndergroundInstances"_s);
                  const Value s = instance_create_layer(30, 30, "Instances"_s, game::obj_solid);
                  surface = InstanceById(s.Int());
                  const Value d = instance_create_layer(40, 40, "UndergroundInstances"_s, game::obj_solid);
                  digger = InstanceById(d.Int());
                  // The list starts with player_respawn_cbs and the updates follow it in the order
                  // they must run. The sleeper is given no such list, which is the case where
                  // there is nothing to call.
                  const Value list = Array(player_respawn_cbs, NativeMethod(&Noted<1>), NativeMethod(&Noted<2>));
                  d[tumbo_rez_updates] = list;
                  const Value z = instance_create_layer(50, 40, "UndergroundInstances"_s, game::obj_solid);
                  sleeper = InstanceById(z.Int());
                  instance_deactivate_object_b(s);
                  // The start view 16,8 differs from the camera's x of 90, so a camera that was
                  // left where it was would show in the result.
                  level_cam_start_x = 16;
                  level_cam_start_y = 8;
                  cam_x = 90;
              }),
              "");
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(digger, nullptr);
    ASSERT_NE(sleeper, nullptr);
    // The sleep takes hold with the frame.
    ASSERT_TRUE(RunFrames(1));
    ASSERT_FALSE(surface->IsLive());
    ASSERT_EQ(RunOn(Manager(), [&] {
                  // Set in the same run as the continuation and not with the layers above, so the
                  // frame between the two runs cannot wear the shake down first.
                  ss_t = 40;
                  ss_mag = 6;
                  ss_x = 2;
                  ss_y = -3;
                  // The covered continuation, as the fader runs it.
                  game::anon_40_1_40_qvl_Script_QV_on_player_die();
                  const Value follower = instance_find(game::obj_tumbo_cam, 0);
                  after = "cam " + std::to_string(Value(cam_x).Int()) + "," + std::to_string(Value(cam_y).Int()) +
                          " target " + std::to_string(Value(cam_xtar).Int()) + "," +
                          std::to_string(Value(cam_ytar).Int()) + " follower " +
                          std::to_string(follower[x].get().Int()) + "," + std::to_string(follower[y].get().Int()) +
                          " layers " + (layer_get_visible("Tiles_1"_s).Truth() ? "1" : "0") +
                          (layer_get_visible("TilesUnderground"_s).Truth() ? "1" : "0") +
                          (layer_get_visible("dig_vignette"_s).Truth() ? "1" : "0") + " shake " +
                          std::to_string(Value(ss_t).Int()) + std::to_string(Value(ss_mag).Int()) +
                          std::to_string(Value(ss_x).Int()) + std::to_string(Value(ss_y).Int()) + " life state " +
                          std::to_string(Value(game::obj_tumbo)[death_state].get().Int()) +
                          (Value(level_complete).Truth() ? " complete" : " playing");
              }),
              "");
    // The shake's time, strength and both offsets are written without separators, so 0000 means
    // that all four were cleared, from 40, 6, 2 and -3.
    EXPECT_EQ(after, "cam 16,8 target 16,8 follower 16,8 layers 100 shake 0000 life state 3 playing");
    EXPECT_TRUE(surface->IsLive()) << "the surface actor is awake";
    EXPECT_TRUE(digger->IsLive()) << "the underground actors wait for the manager's next Step";
    EXPECT_TRUE(Called.empty());
    // A long screen pause lasts until the opened continuation.
    ASSERT_EQ(RunOn(Manager(), [] { pause_frames = 1000; }), "");
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Called, (std::vector<int>{1, 2})) << "each respawn update once, in order, past the manager's list";
    EXPECT_FALSE(digger->IsLive());
    EXPECT_FALSE(sleeper->IsLive()) << "an actor without a list only goes to sleep";
    ASSERT_TRUE(RunFrames(75));
    // 76 frames have passed since the pause was set. Losing at most one a frame, it would still be
    // at 924 or more, so a value above 800 means that nothing has cut it short yet.
    EXPECT_GT(Number(Manager(), "pause_frames"), 800) << "the opening wipe still runs";
    ASSERT_TRUE(RunFrames(4));
    // The respawned player's burst out of the ground pauses for 15 frames of
    // its own; the long pause is what the opened continuation ends.
    EXPECT_LE(Number(Manager(), "pause_frames"), 15) << "the opened continuation ended the pause";

    // A second death, above ground: the underground actors are asleep when
    // the covered continuation queues their respawn pass. Each pass still
    // runs with its own actor as self and leaves it asleep; the manager that
    // runs the queue stays awake and steps on.
    ASSERT_FALSE(digger->IsLive());
    // Emptied so that the lists checked below hold the second pass alone; CalledOn still has the
    // entries of the first.
    Called.clear();
    CalledOn.clear();
    ASSERT_EQ(RunOn(p, [] { death_state = integer(DEAD); }), "");
    ASSERT_EQ(RunOn(Manager(), [] { game::anon_40_1_40_qvl_Script_QV_on_player_die(); }), "");
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Called, (std::vector<int>{1, 2}));
    EXPECT_EQ(CalledOn, (std::vector<int32_t>{digger->m_ID, digger->m_ID})) << "run bound to the sleeping actor";
    EXPECT_FALSE(digger->IsLive());
    EXPECT_FALSE(sleeper->IsLive());
    ASSERT_NE(Manager(), nullptr) << "the game manager was put to sleep";
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Number(p, "death_state"), ALIVE) << "the respawn ran on";
}

// The order matters here: the wipe is started first, so the manager's own request for the covered
// screen arrives while the fader is taken and has to wait instead of being lost.
TEST_F(PlayerDeathTest, ADeathWhileTheFaderIsBusyStillRespawnsOnceTheFaderIsFree)
{
    ASSERT_TRUE(BootSample());
    CInstance* p = MakePlayer(150, 80);
    ASSERT_NE(p, nullptr);
    // Lets the opening wipe after the boot finish, so the wipe started below is the one the fader
    // is busy with.
    ASSERT_TRUE(RunFrames(45));
    // Another closing wipe runs (with its own continuation) when the death
    // reaches the manager.
    ASSERT_EQ(RunOn(p, [] { death_state = integer(DEAD); }), "");
    ASSERT_EQ(RunOn(Manager(), [] {
                  game::fade_out();
                  game::QV_on_player_die();
              }),
              "");
    // The life is taken at once, in the call itself, and does not wait for the fader as the
    // respawn does.
    EXPECT_EQ(Lives(), 2);
    const int frames = RunUntilLifeState(p, REZ, 400);
    EXPECT_LE(frames, 400) << "the covered continuation ran";
    EXPECT_GT(frames, 79) << "not before the busy wipe's own callback";
    EXPECT_EQ(RunUntilLifeState(p, ALIVE, 20) <= 20, true) << "and the player came back";
    // The same count as right after the death, so the wait for the fader did not make the death
    // count twice.
    EXPECT_EQ(Lives(), 2);
}

} // namespace

} // namespace player_death_test
