// The pause pages headless on the sample game: a page does nothing until its
// sequence has tracks, then binds each row's action; a held key moves the
// highlight on every eighth frame and wraps; cancel, pause, a right click
// and a click on the cancel prompt close the page whenever no row has focus,
// also in the lockout and with accept pressed in the same frame; a confirmed
// row whose action fails is called again in that frame and on every later
// one; and each row's action (restart, settings and back, exit) ends where
// it should.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/game/ui/menus/pause/PauseGame.h"

namespace pause_test {

namespace pause_page_test {

namespace {

using namespace kit;

Var pause_menu_seq_inst{"pause_menu_seq_inst"}, __settings_menu_stack{"__settings_menu_stack"},
    is_system_paused{"is_system_paused"}, selected_id{"selected_id"}, lockout_time{"lockout_time"},
    element_has_focus{"element_has_focus"}, flattened_status{"flattened_status"}, accept_success{"accept_success"},
    activeTracks{"activeTracks"}, posy{"posy"}, Accept{"Accept"}, seqid_restart{"seqid_restart"},
    seqid_return_to_stage{"seqid_return_to_stage"}, seqid_settings{"seqid_settings"}, seqid_exit{"seqid_exit"},
    seqid_onion_left{"seqid_onion_left"}, seqid_onion_right{"seqid_onion_right"},
    checker{"spr_checker_16x16"}, RestartLevel{"RestartLevel"}, menu{"menu"}, state{"state"},
    fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"}, wait{"wait"}, seqid_keybinds_cancel{"seqid_keybinds_cancel"},
    cancel_ui{"cancel_ui"}, instanceID{"instanceID"}, sprite_index{"sprite_index"}, x{"x"}, y{"y"};

Builtin layer_sequence_get_instance{"layer_sequence_get_instance"}, array_length{"array_length"},
    array_last{"array_last"}, is_method{"is_method"}, method_get_self{"method_get_self"},
    variable_struct_exists{"variable_struct_exists"}, is_struct{"is_struct"}, audio_is_playing{"audio_is_playing"},
    audio_stop_all{"audio_stop_all"}, instance_create_depth{"instance_create_depth"},
    instance_number{"instance_number"}, sprite_get_bbox_top{"sprite_get_bbox_top"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"};

constexpr int32_t kUp = 38, kDown = 40, kEscape = 27, kBack = 8, kZ = 90;

class PausePageTest : public PauseGame {
protected:
    // Boots into the level (or the room given) and opens the pause page with
    // the pause key; runs frames until the page has bound its rows.
    void OpenFrom(const RoomAsset& room, const std::string& name, bool audio = false)
    {
        ASSERT_TRUE(audio ? BootWithAudio() : BootSample());
        ASSERT_TRUE(GoTo(room, name));
        RunFrames(3);
        Pause();
    }
    void Pause()
    {
        PressKey(kEscape);
        RunFrames(1);
        ReleaseKey(kEscape);
        for (int i = 0; i < 10 && Page(flattened_status) != 1; ++i) RunFrames(1);
        ASSERT_EQ(Page(flattened_status), 1) << "the page flattened its sequence";
        ASSERT_EQ(Pages(), 1);
    }
    // The shown page's state struct (undefined when none is shown).
    Value PageStruct()
    {
        Value page;
        OnManager([&] {
            const Value inst = pause_menu_seq_inst;
            if (!inst.IsUndefined() && inst != Value(noone)) page = layer_sequence_get_instance(inst);
        });
        return page;
    }
    double Page(const Var& v)
    {
        double out = -99;
        const Value page = PageStruct();
        OnManager([&] {
            if (is_struct(page).Truth()) out = page[v].get().Real();
        });
        return out;
    }
    double Pages()
    {
        double n = 0;
        OnManager([&] { n = array_length(__settings_menu_stack).Real(); });
        return n;
    }
    double Fader(const Var& v)
    {
        double out = 0;
        OnManager([&] { out = Value(game::FADER)[v].get().Real(); });
        return out;
    }
    // A key pressed for one frame; the game sees a change a frame after it
    // is made, so the press has acted when this returns.
    void Tap(int32_t key)
    {
        PressKey(key);
        RunFrames(1);
        ReleaseKey(key);
        RunFrames(1);
    }
    // Runs frames until the fader rests on an open screen (at most n), as a
    // fade needs before it starts.
    void UntilFaderRests(int n = 200)
    {
        for (int i = 0; i < n && !(Fader(state) == 0 && Fader(fade_pct) == 1 && Fader(wait) < 0); ++i) RunFrames(1);
    }
    // Runs frames until the room of that name is current (at most n).
    bool ReachRoom(const std::string& name, int n = 200)
    {
        for (int i = 0; i < n && CurrentRoomName() != name; ++i) RunFrames(1);
        return CurrentRoomName() == name;
    }
};

TEST_F(PausePageTest, WaitsForTracksThenBindsEachRowsAction)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    // A page whose sequence has no active tracks yet does nothing: no
    // flattening, no binding, no input.
    OnManager([&] {
        const Value page = Struct({});
        with(page, [&] {
            game::seq_pause_first_page_event_create();
            activeTracks = Array();
            game::seq_pause_first_page_event_step_begin();
            game::seq_pause_first_page_event_step();
        });
        EXPECT_FALSE(page[flattened_status].get().Truth());
        EXPECT_FALSE(variable_struct_exists(page, "seqid_restart"_s).Truth());
    });

    ASSERT_TRUE(GoTo(game::rm_w1_l1_00, "rm_w1_l1_00"));
    RunFrames(3);
    Pause();
    const Value page = PageStruct();
    OnManager([&] {
        const Value qv = game::QV;
        const Value restart = page[seqid_restart][Accept];
        EXPECT_TRUE(is_method(restart).Truth());
        EXPECT_TRUE(restart == qv[RestartLevel].get()) << "QV's own method, bound to QV";
        EXPECT_TRUE(is_method(page[seqid_return_to_stage][Accept].get()).Truth());
        for (const Var* row : {&seqid_settings, &seqid_exit}) {
            const Value action = page[*row][Accept];
            ASSERT_TRUE(is_method(action).Truth());
            EXPECT_TRUE(method_get_self(action) == page) << "bound to the page";
        }
        EXPECT_EQ(page[seqid_onion_left][posy].get().Real(), 10000);
        EXPECT_EQ(page[seqid_onion_right][posy].get().Real(), 10000);
        EXPECT_EQ(page[checker][posy].get().Real(), 100000);
        EXPECT_EQ(page[selected_id].get().Real(), 0);
    });

    // The level-select page has two rows and no checker track.
    Tap(kEscape);
    RunFrames(2);
    ASSERT_EQ(Pages(), 0);
    ASSERT_TRUE(GoTo(game::rm_lvl_select, "rm_lvl_select"));
    RunFrames(5);
    Pause();
    const Value select = PageStruct();
    OnManager([&] {
        EXPECT_TRUE(Value(array_last(__settings_menu_stack))[menu].get() == Value(game::seq_pause_level_select_page));
        EXPECT_FALSE(variable_struct_exists(select, "seqid_restart"_s).Truth());
        EXPECT_FALSE(variable_struct_exists(select, "seqid_return_to_stage"_s).Truth());
        EXPECT_TRUE(is_method(select[seqid_settings][Accept].get()).Truth());
        EXPECT_TRUE(is_method(select[seqid_exit][Accept].get()).Truth());
    });
}

TEST_F(PausePageTest, AHeldKeyMovesOnEveryEighthFrameAndWraps)
{
    OpenFrom(game::rm_w1_l1_00, "rm_w1_l1_00");
    // Held down: a move, seven locked frames (lockout 7 ... 1), a move on
    // the eighth; four rows, so the fourth move comes back to the first.
    // (The game sees the key from the frame after the press.)
    PressKey(kDown);
    RunFrames(1);
    std::vector<double> seen, lock;
    for (int i = 0; i < 31; ++i) {
        RunFrames(1);
        seen.push_back(Page(selected_id));
        lock.push_back(Page(lockout_time));
    }
    ReleaseKey(kDown);
    for (int i = 0; i < 31; ++i) {
        const int moves = i / 8 + 1;
        EXPECT_EQ(seen[i], moves % 4) << "frame " << i;
        EXPECT_EQ(lock[i], 7 - i % 8) << "frame " << i;
    }
    // Before the first row is the last.
    RunFrames(10);
    ASSERT_EQ(Page(selected_id), 0);
    Tap(kUp);
    EXPECT_EQ(Page(selected_id), 3);
}

// How a case closes the page: the keys pressed together, a right click, or
// a left click on the cancel prompt.
struct CloseCase {
    const char* name;
    std::vector<int32_t> keys;
    bool rightClick;
    bool inLockout; // a move just before, so the lockout runs
    bool promptClick = false;
};

TEST_F(PausePageTest, CancelPauseARightClickOrTheCancelPromptCloseThePageEvenInTheLockout)
{
    const CloseCase cases[] = {
        {"cancel", {kBack}, false, false},
        {"pause", {kEscape}, false, false},
        {"right click", {}, true, false},
        {"cancel in the lockout", {kBack}, false, true},
        {"pause in the lockout", {kEscape}, false, true},
        {"right click in the lockout", {}, true, true},
        {"cancel with accept", {kBack, kZ}, false, false},
        {"pause with accept", {kEscape, kZ}, false, false},
        {"a click on the cancel prompt", {}, false, false, true},
        {"a click on the cancel prompt in the lockout", {}, false, true, true},
    };
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(GoTo(game::rm_w1_l1_00, "rm_w1_l1_00"));
    RunFrames(3);
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pause();
        if (c.inLockout) {
            Tap(kDown);
            ASSERT_EQ(Page(lockout_time), 7);
        }
        if (c.promptClick) {
            // The middle of the cancel prompt's glyph, in the room.
            double gx = 0, gy = 0;
            const Value page = PageStruct();
            OnManager([&] {
                const Value icon = Value(Value(page[seqid_keybinds_cancel])[cancel_ui])[instanceID];
                const Value spr = icon[sprite_index];
                gx = Value(icon[x]).Real();
                gy = Value(icon[y]).Real() +
                     (sprite_get_bbox_top(spr).Real() + sprite_get_bbox_bottom(spr).Real() + 1) / 2;
            });
            MoveMouseToRoom(gx, gy);
            RunFrames(2);
            PressMouse(1);
        }
        for (int32_t key : c.keys) PressKey(key);
        if (c.rightClick) PressMouse(2);
        RunFrames(2);
        for (int32_t key : c.keys) ReleaseKey(key);
        if (c.rightClick) ReleaseMouse(2);
        if (c.promptClick) ReleaseMouse(1);
        EXPECT_EQ(Pages(), 0);
        EXPECT_EQ(Fader(state), 0) << "no row was confirmed";
        RunFrames(2);
        double paused = 1;
        OnManager([&] { paused = Value(is_system_paused).Real(); });
        EXPECT_EQ(paused, 0) << "the game goes on";
        EXPECT_EQ(CurrentRoomName(), "rm_w1_l1_00");
        RunFrames(3);
    }
}

TEST_F(PausePageTest, AFailingActionIsCalledAgainInTheConfirmFrameAndAfter)
{
    OpenFrom(game::rm_w1_l1_00, "rm_w1_l1_00", true);
    // The restart row's action reports nothing (a failure).
    const Value page = PageStruct();
    OnManager([&] {
        page[seqid_restart][Accept] = NotingCallback();
        audio_stop_all();
    });
    const int64_t confirm = Frames() + 2;
    // The confirm sounds as the audio system is asked to play them: short
    // sounds may be over by the time a slow frame ends.
    std::vector<double> played;
    {
        game_test::ShaderRecorder plays({"audio_play_sound", "audio_play_sound_on"});
        PressKey(kZ);
        Step(2);
        ReleaseKey(kZ);
        for (const auto& call : plays.Calls()) {
            // audio_play_sound_on takes its emitter first.
            const size_t sound = call.builtin == "audio_play_sound_on" ? 1 : 0;
            if (call.values.size() > sound) played.push_back(call.values[sound]);
        }
    }
    for (const SoundAsset& confirmed : {game::snd_punch, game::snd_coin, game::snd_impact}) {
        EXPECT_NE(std::find(played.begin(), played.end(), double(confirmed.index)), played.end())
            << "sound " << confirmed.index;
    }
    Step(3);
    std::vector<int64_t> frames;
    for (const Noted& n : Calls()) frames.push_back(n.frame);
    EXPECT_EQ(frames, (std::vector<int64_t>{confirm, confirm, confirm + 1, confirm + 2, confirm + 3}));
    EXPECT_EQ(Page(element_has_focus), 1);
    EXPECT_EQ(Page(selected_id), 0);
    // Focus takes no more input: the page stays open and the row stays put.
    Tap(kDown);
    Tap(kBack);
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(Page(selected_id), 0);
}

TEST_F(PausePageTest, EachRowsActionEndsWhereItShould)
{
    OpenFrom(game::rm_w1_l1_00, "rm_w1_l1_00", true);
    // Settings and back: the pause page again, fresh, on its first row.
    Tap(kDown);
    RunFrames(8);
    Tap(kDown);
    ASSERT_EQ(Page(selected_id), 2);
    RunFrames(8);
    Tap(kZ);
    RunFrames(2);
    ASSERT_EQ(Pages(), 2) << "the settings page over the pause page";
    Tap(kBack);
    RunFrames(2);
    ASSERT_EQ(Pages(), 1);
    for (int i = 0; i < 10 && !Page(flattened_status); ++i) RunFrames(1);
    EXPECT_EQ(Page(selected_id), 0);
    EXPECT_EQ(Page(element_has_focus), 0);

    // Restart: the fade closes, the menu closes, the room starts again
    // (without what was made in it).
    RunFrames(8);
    OnManager([&] { instance_create_depth(0, 0, 0, game::obj_shapes); });
    Tap(kZ);
    EXPECT_NE(Fader(state), 0) << "the fade started";
    for (int i = 0; i < 200 && Pages() > 0; ++i) RunFrames(1);
    EXPECT_EQ(Pages(), 0);
    EXPECT_EQ(CurrentRoomName(), "rm_w1_l1_00");
    OnManager([&] { EXPECT_EQ(instance_number(game::obj_shapes).Real(), 0); });
    UntilFaderRests();

    // Exit (above the first row): the mixes fade, the title, the fader back
    // at its start.
    Pause();
    Tap(kUp);
    ASSERT_EQ(Page(selected_id), 3);
    RunFrames(8);
    OnManager([&] { game::PlatterPlay(game::snd_motor_loop, true); });
    Tap(kZ);
    RunFrames(70);
    OnManager([&] { EXPECT_FALSE(audio_is_playing(game::snd_motor_loop).Truth()) << "the sfx mix faded out"; });
    EXPECT_TRUE(ReachRoom("rm_title"));
    EXPECT_EQ(Fader(state), 0);
    EXPECT_EQ(Fader(wait), -1);
    EXPECT_EQ(Fader(fade_pct_t), 1) << "the fader's first state: opening";
    EXPECT_LT(Fader(fade_pct), 1);
}

} // namespace

} // namespace pause_page_test

} // namespace pause_test
