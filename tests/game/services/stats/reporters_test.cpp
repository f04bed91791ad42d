// The game's event reporters on a live client: every id of the reporters'
// table with its value, in order, from one run of play; the level token's
// bounds; and a client that is not live, which queues nothing but still
// forgets the level started last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/services/stats/StatsGame.h"

namespace stats_test {

namespace reporters {

using namespace kit;

// The tests read these globals directly: the queue of events, the token of the level started last
// ("" for none), the settings as last reported, and the two flags that the last test turns off in
// turn.
GlobalVar stats_q{"stats_q"}, stats_in{"stats_in"}, stats_set_cache{"stats_set_cache"},
    stats_consent{"stats_consent"}, stats_started{"stats_started"};
Var category{"category"}, event_id{"event_id"};
Var world_id{"world_id"}, level_id{"level_id"}, save{"save"}, music_gain{"music_gain"}, sfx_gain{"sfx_gain"},
    screenshake_factor{"screenshake_factor"}, data{"data"}, time_of{"time"}, deaths{"deaths"}, no_hit{"no_hit"},
    pacifist{"pacifist"}, hit_owner{"hit_owner"}, x{"x"}, y{"y"}, id{"id"};
Builtin static_get{"static_get"}, string_of{"string"}, instance_destroy{"instance_destroy"};

// Every test starts at world 0, level 0, with the three settings at 1. The tests call the
// reporters directly and read what they queued through Take.
class ReportersTest : public StatsGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartStats());
        Run([] {
            // The save file's state lives in the statics of its constructor, so writing through
            // this handle changes what the reporters read.
            const Value s = static_get(game::SaveFile);
            s[world_id] = 0;
            s[level_id] = 0;
            s[save] = Struct({{music_gain, 1}, {sfx_gain, 1}, {screenshake_factor, 1}});
            // The time is in microseconds: 95500000 is reported as 95.50 seconds.
            data = Struct({{time_of, 95500000}, {deaths, 2}});
        });
    }

    // The queued events as "<category> <event_id> [value or score]", then an empty queue.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        Run([&] {
            const Value q = stats_q;
            for (int32_t i = 0; i < q.ArrayLength(); ++i) {
                const Value e = q[i];
                std::string line = std::string(Value(e[category]).Text()) + " " + Value(e[event_id]).Text();
                // A member that an event lacks reads as undefined and adds nothing to the line, so
                // a line without a number also proves that no value was sent.
                const Value v = struct_get(e, "value"_s), sc = struct_get(e, "score"_s);
                // The game's own string function writes fractions with two decimals and whole
                // numbers with none, so 95.5 shows as 95.50 and 50 as 50. The expected texts rely
                // on this.
                if (!v.IsUndefined()) line += " " + std::string(string_of(v).Text());
                if (!sc.IsUndefined()) line += " score " + std::string(string_of(sc).Text());
                events.push_back(line);
            }
            stats_q = Array();
        });
        return events;
    }

    std::string In()
    {
        std::string in;
        Run([&] { in = Value(stats_in).Text(); });
        return in;
    }
};

using Events = std::vector<std::string>;

// The steps build on each other: the level token, the settings cache and the player's members
// carry over from one block to the next, so moving a block changes what the later ones report.
TEST_F(ReportersTest, OneRunOfPlayReportsEveryIdOfTheTableInOrder)
{
    MakeLive();
    const std::string R = kFirstRoom;
    // A level starts in its first room; its other rooms and a respawn report nothing.
    Run([] { game::stats_room(true); });
    EXPECT_EQ(Take(), (Events{"progression Start:rm_w1_l1", "design input:kbm"}));
    EXPECT_EQ(In(), "rm_w1_l1");
    // The token of this level is already in stats_in, so even the call with true, which reported a
    // start above, queues nothing now.
    Run([] {
        game::stats_room(false);
        game::stats_room(true);
    });
    EXPECT_EQ(Take(), Events{});

    // The restart empties stats_in, and that is what lets the next stats_room(true) report a start
    // again.
    Run([] { game::stats_level_restart(); });
    EXPECT_EQ(Take(), Events{"design restart:rm_w1_l1"});
    EXPECT_EQ(In(), "");
    Run([] { game::stats_room(true); });
    EXPECT_EQ(Take(), (Events{"progression Start:rm_w1_l1", "design input:kbm"})) << "a restart starts again";

    // Completed with 3 thumbs in 95.5 s, 2 deaths, no hit, an enemy defeated.
    Run([] {
        no_hit = true;
        pacifist = false;
        game::stats_level_done(3);
    });
    EXPECT_EQ(Take(), (Events{"progression Complete:rm_w1_l1 score 3", "design time:rm_w1_l1 95.50",
                              "design thumbs:rm_w1_l1 3", "design deaths:rm_w1_l1 2", "design nohit:rm_w1_l1"}));
    EXPECT_EQ(In(), "");
    // No room was started since the last completion, yet the level is reported again. Only the
    // last event is compared, as the flags now swap nohit for pacifist.
    Run([] {
        pacifist = true;
        no_hit = false;
        game::stats_level_done(1);
    });
    EXPECT_EQ(Take().back(), "design pacifist:rm_w1_l1");

    // Deaths: hit by the bunny at (700, 150); at the room's bottom; hit by nothing that still exists.
    CInstance* player = Player();
    CInstance* bunny = Bunny();
    Run([&] {
        hit_owner = Value::Object(reinterpret_cast<ZQObjectBase*>(bunny));
        game::stats_death();
    }, player);
    EXPECT_EQ(Take(), (Events{"design death:" + R + ":2_1", "design cause:" + R + ":obj_bunny"}));
    // The test does not clear hit_owner before moving the player to 288, and the expected cause is
    // still "fell", so the room's bottom decides before the hitter. The move from 150 to 288 also
    // takes the second cell number from 1 to 2.
    Run([&] {
        y = 288;
        game::stats_death();
        y = 150;
        hit_owner = noone;
        game::stats_death();
    }, player);
    EXPECT_EQ(Take(), (Events{"design death:" + R + ":2_2", "design cause:" + R + ":fell", "design death:" + R + ":2_1",
                              "design cause:" + R + ":other"}));

    // The settings menu closes after only the music changed; then with no change.
    Run([] {
        stats_set_cache = Array(1, 1, 1);
        Value(static_get(game::SaveFile)[save])[music_gain] = 0.5;
        game::stats_settings();
    });
    EXPECT_EQ(Take(), Events{"design setting:music 0.50"});
    Run([] { game::stats_settings(); });
    EXPECT_EQ(Take(), Events{});

    Run([] { game::stats_cart(); }, Cart());
    Run([] {
        // Race times are microseconds too: 42250000 gives 42.25 and 50000000 gives 50.
        game::stats_race(true, 42250000);
        game::stats_race(false, 50000000);
        game::stats_punch(17);
        game::stats_setting("remap"_s);
        // Quitting and game over each queue a Fail before their own event, and game over does so
        // even though the quit came just before it.
        game::stats_level_quit();
        game::stats_gameover();
    });
    EXPECT_EQ(Take(), (Events{"design cart:" + R + ":320_96", "design race:rm_w1_l1:won 42.25",
                              "design race:rm_w1_l1:lost 50", "design punch:rm_w1_l1 17", "design setting:remap",
                              "progression Fail:rm_w1_l1", "design quit:rm_w1_l1 95.50",
                              "progression Fail:rm_w1_l1", "design gameover:rm_w1_l1"}));
}

TEST_F(ReportersTest, TheTokenNamesTheWorldTablesLevelAndNothingOutsideIt)
{
    // The cases sit on both sides of each bound: world 0 ends at level 4, world 3 has only level
    // 0, and world 4 and negative numbers give an empty token.
    const struct {
        double world, level;
        const char* token;
    } cases[] = {
        {0, 0, "rm_w1_l1"}, {0, 4, "rm_shrewy"}, {1, 3, "rm_w2_b1"}, {2, 4, "rm_fishpig"}, {3, 0, "rm_brimble"},
        {3, 1, ""},         {0, 5, ""},          {4, 0, ""},         {-1, 0, ""},        {0, -1, ""},
    };
    for (const auto& c : cases) {
        // The question mark differs from every expected token, so a call that assigns nothing
        // fails, also where an empty token is expected.
        std::string token = "?";
        Run([&] {
            const Value s = static_get(game::SaveFile);
            s[world_id] = c.world;
            s[level_id] = c.level;
            token = game::stats_tok().Text();
        });
        EXPECT_EQ(token, c.token) << "world " << c.world << ", level " << c.level;
    }
}

TEST_F(ReportersTest, AClientNotLiveQueuesNothingButForgetsTheLevelStarted)
{
    MakeLive();
    Run([] {
        game::stats_room(true);
        // The cache says 1 while the gain is 0.25, so a change is waiting to be reported. Without
        // it, the silence of stats_settings further down would prove nothing.
        stats_set_cache = Array(1, 1, 1);
        Value(static_get(game::SaveFile)[save])[music_gain] = 0.25;
    });
    // Drops the events queued while live, so that the empty queue expected below speaks for the
    // client that is not live.
    Take();
    // Live without consent, and live without a session.
    for (int off = 0; off < 2; ++off) {
        SCOPED_TRACE(off == 0 ? "no consent" : "no session");
        Run([&] {
            // One flag is off in each round and the other on, so each of them alone must be enough
            // to stop the reports.
            stats_consent = off == 0 ? 0 : 1;
            stats_started = off == 0;
        });
        const struct {
            const char* what;
            void (*report)();
        } reporters[] = {
            {"restart", [] { game::stats_level_restart(); }}, {"done", [] { game::stats_level_done(3); }},
            {"quit", [] { game::stats_level_quit(); }},       {"gameover", [] { game::stats_gameover(); }},
        };
        for (const auto& r : reporters) {
            // Set again before each reporter, because the one before has just emptied it.
            Run([] { stats_in = "rm_w1_l1"_s; });
            Run([&] { r.report(); });
            EXPECT_EQ(In(), "") << r.what;
        }
        Run([] {
            game::stats_room(true);
            game::stats_race(true, 1);
            game::stats_punch(1);
            game::stats_setting("remap"_s);
            game::stats_settings();
        });
        Run([] { game::stats_cart(); }, Cart());
        Run([] { game::stats_death(); }, Player());
        // The queue was not emptied since the round began, so this one check also covers the four
        // reporters of the loop above.
        EXPECT_EQ(Take(), Events{});
        EXPECT_EQ(In(), "") << "a room start reports no start";
        double cached = 0;
        // Still 1 and not 0.25: the change stays pending while the client is not live.
        Run([&] { cached = Value(Value(stats_set_cache)[0]).Real(); });
        EXPECT_EQ(cached, 1) << "the settings cache is not replaced";
    }
}

} // namespace reporters

} // namespace stats_test
