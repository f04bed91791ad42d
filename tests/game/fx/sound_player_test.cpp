// The music player on the sample game with its audio on: the track a room's
// tags name, the level track's choice (playlist, browsed world, tags, the
// current track, the default), a shared track playing on, the fade-out
// watcher forgetting a silent track, the Swumbo track ducking the level
// track and giving it back, the mix gains and the victory tune's loop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Tags/Tags.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/fx/FxGame.h"

namespace fx_test {

namespace sound_player_test {

namespace {

using namespace kit;

Var MasterPlaylist{"MasterPlaylist"}, current_track{"current_track"}, current_voice{"current_voice"},
    swumbo_voice{"swumbo_voice"}, ducked_voice{"ducked_voice"}, PlayLevelTrack{"PlayLevelTrack"},
    StopLevelTrack{"StopLevelTrack"}, PauseLevelTrack{"PauseLevelTrack"}, UnpauseLevelTrack{"UnpauseLevelTrack"},
    music{"music"}, GetTrackFromRoomTag{"GetTrackFromRoomTag"}, SetMusicGain{"SetMusicGain"},
    SetSFXGain{"SetSFXGain"}, GetMusicGain{"GetMusicGain"}, GetSFXGain{"GetSFXGain"}, world_id{"world_id"},
    track{"track"}, is_swole{"is_swole"}, state{"state"}, death_state{"death_state"},
    level_complete{"level_complete"}, level_data{"data"}, level_onions{"onions"};
GlobalVar worlds{"worlds"};
Builtin static_get{"static_get"}, room_goto{"room_goto"}, instance_create_depth{"instance_create_depth"},
    instance_create_layer{"instance_create_layer"}, instance_destroy{"instance_destroy"},
    variable_struct_set{"variable_struct_set"}, variable_struct_remove{"variable_struct_remove"},
    audio_sound_get_loop_start{"audio_sound_get_loop_start"}, audio_sound_get_loop_end{"audio_sound_get_loop_end"},
    audio_get_name{"audio_get_name"}, variable_clone{"variable_clone"},
    variable_instance_exists{"variable_instance_exists"};
// The music player as a test found it, where the collector sees it.
GlobalVar sound_player_test_kept{"sound_player_test_kept"};

constexpr int32_t kRoomTags = 3;

// A track as text: a pattern's name, a sound's asset name, -1 or undefined.
std::string TrackName(const Value& t)
{
    if (t.IsString() || t.IsUndefined() || t == Value(-1)) return Text(t);
    return Text(audio_get_name(t));
}

class SoundPlayerTest : public FxGame {
protected:
    Value Player() { return static_get(game::SoundPlayer); }
    // The tests that stay in the title room share one booted game (the boot
    // is most of a test's time). At a test's end the music player is put
    // back as it found it: its playlist, its track playing again if it
    // played, no free music, the mixes' gains.
    bool Shared()
    {
        if (!StartShared([&] { return BootWithAudio(); })) return false;
        kept_ = true;
        OnManager([&] {
            const Value p = Player();
            sound_player_test_kept = Array(variable_clone(p[MasterPlaylist]), p[current_track],
                                           game::PlatterIsPlaying(p[current_voice]), game::PlatterMixGetGain("music"_s),
                                           game::PlatterMixGetGain("sfx"_s));
        });
        return true;
    }
    void TearDown() override
    {
        if (kept_ && Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
            OnManager([&] {
                const Value p = Player();
                const Value kept = sound_player_test_kept;
                p[MasterPlaylist] = Value(kept[integer(0)]);
                if (variable_instance_exists(self, "music"_s).Truth()) game::music_stop();
                game::PlatterStop(p[current_voice]);
                p[current_voice] = undefined;
                p[current_track] = Value(kept[integer(1)]);
                if (Value(kept[integer(2)]).Truth()) p[PlayLevelTrack]();
                game::PlatterMixSetGain("music"_s, Value(kept[integer(3)]));
                game::PlatterMixSetGain("sfx"_s, Value(kept[integer(4)]));
                sound_player_test_kept = undefined;
            });
        }
        kept_ = false;
        FxGame::TearDown();
    }
    bool GoTo(const Value& room, const std::string& name)
    {
        OnManager([&] { room_goto(room); });
        for (int i = 0; i < 20 && CurrentRoomName() != name; ++i) RunFrames(1);
        return CurrentRoomName() == name;
    }
    // The current track as text, and whether its voice plays.
    std::string Current()
    {
        std::string out;
        OnManager([&] {
            const Value p = Player();
            out = TrackName(p[current_track]) + (game::PlatterIsPlaying(p[current_voice]).Truth() ? " playing" : " silent");
        });
        return out;
    }

private:
    bool kept_ = false;
};

TEST_F(SoundPlayerTest, ARoomsFirstSoundtrackTagNamesItsTrack)
{
    struct Case {
        RoomAsset room;
        std::vector<const char*> tags;
        const char* track; // text of the expected result
    };
    const Case cases[] = {
        {game::rm_w1_l1_01, {}, "undefined"},
        {game::rm_w1_l1_02, {"strk:victory"}, "victory"},
        {game::rm_w1_l1_03, {"soundtrack:mu_music_05"}, "mu_music_05"},
        {game::rm_w1_l2_00, {"strk:no_such_track"}, "-1"},
        {game::rm_w1_l2_01, {"level", "strk:mu_music_02", "soundtrack:mu_music_03"}, "mu_music_02"},
        {game::rm_w1_l2_02, {"xstrk:mu_music_02", "soundtrack::mu_music_04"}, "mu_music_04"},
        // A tag with nothing after its ':' names no track.
        {game::rm_w1_l2_03, {"strk"}, "undefined"},
        {game::rm_w1_l3_00, {"strk:"}, "undefined"},
    };
    ASSERT_TRUE(Shared());
    for (const Case& c : cases) {
        for (const char* tag : c.tags) Tags_Add(kRoomTags, c.room.index, tag);
        std::string got, expected;
        OnManager([&] {
            const Value result = Player()[GetTrackFromRoomTag](c.room);
            got = TrackName(result);
            expected = c.track;
        });
        EXPECT_EQ(got, expected) << Text(Value(c.room));
    }
}

TEST_F(SoundPlayerTest, ASharedTrackPlaysOnAndAFadedOneIsForgottenOnceSilent)
{
    ASSERT_TRUE(Shared());
    Value first, again;
    OnManager([&] {
        const Value p = Player();
        variable_struct_set(p[MasterPlaylist], "rm_title"_s, game::mu_music_03);
        p[PlayLevelTrack]();
        first = p[current_voice];
        p[PlayLevelTrack]();
        again = p[current_voice];
    });
    EXPECT_TRUE(first == again) << "the second room's call leaves the voice running";
    EXPECT_EQ(Current(), "mu_music_03 playing");

    OnManager([&] { Player()[StopLevelTrack](); });
    std::string forgotten;
    for (int i = 0; i < 600 && forgotten.empty(); ++i) {
        RunFrames(1);
        OnManager([&] {
            if (Player()[current_track].get().IsUndefined()) forgotten = Player()[current_voice].get().IsUndefined() ? "both" : "track only";
        });
    }
    EXPECT_EQ(forgotten, "both") << "the watcher forgets a silent track";
    OnManager([&] { Player()[PlayLevelTrack](); });
    EXPECT_EQ(Current(), "mu_music_03 playing") << "the same track starts again";
}

TEST_F(SoundPlayerTest, PausingAddressesTheTrackAndTheFreeMusicPlaysOnTheManager)
{
    ASSERT_TRUE(Shared());
    std::vector<std::string> got;
    Value level;
    OnManager([&] {
        const Value p = Player();
        variable_struct_set(p[MasterPlaylist], "rm_title"_s, game::mu_music_03);
        p[PlayLevelTrack]();
        level = p[current_voice];
        p[PauseLevelTrack]();
        got.push_back(Text(game::PlatterIsPaused(level)));
        p[UnpauseLevelTrack]();
        got.push_back(Text(game::PlatterIsPaused(level)));
        game::music_play(game::mu_music_05);
        got.push_back(Text(audio_get_name(game::PlatterGetAsset(music))) + " " +
                      Text(game::PlatterIsPlaying(music)));
    });
    RunFrames(2);
    OnManager([&] {
        game::music_stop();
        got.push_back(Text(game::PlatterIsPlaying(music)));
    });
    RunFrames(2);
    OnManager([&] { got.push_back(Text(game::PlatterIsPlaying(music)) + " " + Text(game::PlatterIsPlaying(level))); });
    EXPECT_EQ(got, (std::vector<std::string>{"1", "0", "mu_music_05 1", "0", "0 1"}));
}

TEST_F(SoundPlayerTest, AWatcherOfAReplacedVoiceLeavesTheNewTrack)
{
    ASSERT_TRUE(Shared());
    OnManager([&] {
        const Value p = Player();
        variable_struct_set(p[MasterPlaylist], "rm_title"_s, game::mu_music_03);
        p[PlayLevelTrack]();
        p[StopLevelTrack](2);
        variable_struct_set(p[MasterPlaylist], "rm_title"_s, game::mu_music_04);
        p[PlayLevelTrack]();
    });
    RunFrames(240);
    EXPECT_EQ(Current(), "mu_music_04 playing");
}

TEST_F(SoundPlayerTest, TheGainSettersSetTheMixesAndTheVictoryTuneLoopsItsRegion)
{
    ASSERT_TRUE(Shared());
    std::vector<std::string> got;
    OnManager([&] {
        const Value p = Player();
        p[SetMusicGain](0.25);
        p[SetSFXGain](0.75);
        got.push_back(Text(game::PlatterMixGetGain("music"_s)) + " " + Text(game::PlatterMixGetGain("sfx"_s)));
        got.push_back(Text(p[GetMusicGain]()) + " " + Text(p[GetSFXGain]()));
        got.push_back(Text(audio_sound_get_loop_start(game::mu_victory_head)) + " " +
                      Text(audio_sound_get_loop_end(game::mu_victory_head)));
    });
    EXPECT_EQ(got, (std::vector<std::string>{"0.25 0.75", "1 1", "41.51 94.11"}));
}

// The tests that leave the title room boot games of their own.
TEST_F(SoundPlayerTest, TheLevelSelectTrackFollowsTheBrowsedWorldThenThePlaylistTagsAndCurrentTrack)
{
    ASSERT_TRUE(BootWithAudio());
    ASSERT_TRUE(GoTo(game::rm_lvl_select, "rm_lvl_select"));
    RunFrames(1);
    struct Case {
        double world;           // SaveFile.world_id
        bool world_track;       // the world's track is mu_music_07 (else noone)
        const char* playlist;   // the room's playlist entry ("" none; "victory" the pattern)
        bool tagged;            // the room's tag names mu_music_10
        bool keep_current;      // current_track is mu_music_09 (else undefined)
        const char* expected;
    };
    const Case cases[] = {
        {0, true, "mu_music_08", false, true, "mu_music_07"},
        {0, false, "mu_music_08", false, true, "mu_music_08"}, // a world without a track
        {4, true, "mu_music_08", false, true, "mu_music_08"},  // past the end of the world table
        {-1, true, "mu_music_08", false, true, "mu_music_08"},
        {4, true, "", false, true, "mu_music_09"},             // nothing names one: the current plays on
        {4, true, "", false, false, "mu_music_00"},            // nor is one current: the default
        {4, true, "", true, true, "mu_music_10"},
        {4, true, "victory", true, true, "victory"},
    };
    // The world choice and table as the game has them, put back afterwards:
    // the game-end save reads them.
    Value saved_world, saved_track;
    OnManager([&] {
        saved_world = static_get(game::SaveFile)[world_id];
        saved_track = Value(worlds)[integer(0)].get()[track];
    });
    bool tagged = false;
    for (const Case& c : cases) {
        if (c.tagged && !tagged) Tags_Add(kRoomTags, game::rm_lvl_select.index, "strk:mu_music_10");
        tagged = tagged || c.tagged;
        std::string got;
        OnManager([&] {
            const Value p = Player();
            static_get(game::SaveFile)[world_id] = c.world;
            const Value table = worlds;
            table[integer(0)].get()[track] = c.world_track ? Value(game::mu_music_07) : Value(noone);
            const std::string entry = c.playlist;
            if (entry.empty()) {
                variable_struct_remove(p[MasterPlaylist], "rm_lvl_select"_s);
            } else if (entry == "victory") {
                variable_struct_set(p[MasterPlaylist], "rm_lvl_select"_s, "victory"_s);
            } else {
                variable_struct_set(p[MasterPlaylist], "rm_lvl_select"_s, game::mu_music_08);
            }
            p[current_track] = c.keep_current ? Value(game::mu_music_09) : Value();
            p[PlayLevelTrack]();
            got = TrackName(p[current_track]);
        });
        EXPECT_EQ(got, c.expected) << "world " << c.world << ", playlist \"" << c.playlist << "\"";
    }
    OnManager([&] {
        static_get(game::SaveFile)[world_id] = saved_world;
        Value(worlds)[integer(0)].get()[track] = saved_track;
    });
}

TEST_F(SoundPlayerTest, TheSwumboTrackDucksTheLevelTrackAndGivesItBack)
{
    ASSERT_TRUE(BootWithAudio());
    ASSERT_TRUE(GoTo(game::rm_w1_l1_00, "rm_w1_l1_00"));
    // The case's own player stands in for the level's.
    OnManager([] { instance_destroy(game::obj_tumbo); });
    RunFrames(1);
    Value tumbo, level_voice, swumbo;
    OnManager([&] {
        level_voice = Player()[current_voice];
        // Standing on the level's floor in the normal state: alive, and not
        // collecting.
        tumbo = instance_create_layer(64, 96, "Instances"_s, game::obj_tumbo);
        tumbo[is_swole] = true;
        tumbo[state] = game::actor_state_normal;
        tumbo[death_state] = 0;
        // The swole form drains the level's onions and ends once they run
        // out: enough for the frames below.
        level_data[level_onions] = 1000;
    });
    ASSERT_TRUE(game::PlatterIsPlaying(level_voice).Truth());
    RunFrames(1);
    OnManager([&] {
        const Value p = Player();
        swumbo = p[swumbo_voice];
        EXPECT_TRUE(game::PlatterIsPlaying(swumbo).Truth());
        EXPECT_TRUE(p[ducked_voice].get() == level_voice);
    });
    RunFrames(120);
    EXPECT_NEAR(game::PlatterGetGain(level_voice).Real(), 0, 1e-9) << "the level track is turned down";
    EXPECT_TRUE(game::PlatterIsPlaying(level_voice).Truth()) << "and keeps playing";

    // A Swumbo voice that stops is started again on the next step.
    game::PlatterStop(swumbo);
    RunFrames(2);
    OnManager([&] {
        const Value now = Player()[swumbo_voice];
        EXPECT_TRUE(game::PlatterIsPlaying(now).Truth());
        EXPECT_FALSE(now == swumbo);
    });

    // Dead or in the results: the form's music stops and the level comes back.
    OnManager([&] { tumbo[death_state] = 1; });
    RunFrames(120);
    OnManager([&] {
        const Value p = Player();
        EXPECT_TRUE(p[swumbo_voice].get().IsUndefined());
        EXPECT_TRUE(p[ducked_voice].get().IsUndefined());
    });
    EXPECT_NEAR(game::PlatterGetGain(level_voice).Real(), 1, 1e-9);

    OnManager([&] {
        tumbo[death_state] = 0;
        level_complete = true;
    });
    RunFrames(1);
    OnManager([&] { EXPECT_TRUE(Player()[swumbo_voice].get().IsUndefined()) << "not once the level is complete"; });
}

} // namespace

} // namespace sound_player_test

} // namespace fx_test
