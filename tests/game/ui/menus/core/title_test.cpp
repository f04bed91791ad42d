// The title scene on the sample game booted to its title room: without
// audio (as the fixture runs by default) the scene keeps its own playhead,
// skips to its cues and holds them; a menu over the title pins the playhead
// to the loop section; with audio on SDL's dummy output the music is the
// clock, its gain follows the save data, a skip moves the music and the
// second track, and the splash plays on the way through its window only.
// Also the menu script file's globals and the settings menu's events as its
// sequence binds them.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/Files/IO/IO_Folders.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/core/SaveGame.h"

namespace menu_core_test::title {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Builtin layer_get_id{"layer_get_id"}, layer_get_all_elements{"layer_get_all_elements"},
    layer_sequence_get_instance{"layer_sequence_get_instance"}, layer_sequence_create{"layer_sequence_create"},
    layer_sequence_destroy{"layer_sequence_destroy"}, layer_create{"layer_create"}, layer_destroy{"layer_destroy"},
    instance_destroy{"instance_destroy"}, array_push{"array_push"}, array_pop{"array_pop"},
    audio_sound_get_track_position{"audio_sound_get_track_position"},
    audio_sound_set_track_position{"audio_sound_set_track_position"}, audio_is_playing{"audio_is_playing"},
    is_method{"is_method"}, variable_struct_get{"variable_struct_get"};
Var headPosition{"headPosition"}, intro_done{"intro_done"}, is_flat{"is_flat"}, mu_title{"mu_title"},
    mu_title_tumbo{"mu_title_tumbo"}, soundIndex{"soundIndex"}, gain{"gain"}, sequence{"sequence"},
    __settings_menu_stack{"__settings_menu_stack"}, save{"save"}, music_gain{"music_gain"},
    flattened_status{"flattened_status"}, txt_layer{"txt_layer"}, page_idx{"page_idx"}, cam_x{"cam_x"},
    wait{"wait"}, event_create{"event_create"}, event_async_system{"event_async_system"},
    CreateSettingsMenu{"CreateSettingsMenu"}, pause_menu_seq_inst{"pause_menu_seq_inst"}, state{"state"};
GlobalVar seq_menu_draw{"seq_menu_draw"}, menu_mouse_last{"menu_mouse_last"};

constexpr int32_t kEnter = 13, kX = 88, kSpace = 32, kEscape = 27, kBackspace = 8;

// A script error no handler catches ends the game and this process with
// exit code 0, before the test can fail. Steps that could raise one run in a
// child process (the test run again up to here), which ends with kRanOn
// only when they went through and passed. The child ends with its game
// still up, so it first removes the game's temporary folder, which only the
// game's shut-down would.
constexpr int kRanOn = 42;
#define EXPECT_GAME_RUNS_ON(steps)                                                                  \
    do {                                                                                            \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                             \
        EXPECT_EXIT(                                                                                \
            {                                                                                       \
                [&] steps();                                                                        \
                TempDirectory_Delete();                                                             \
                std::fflush(nullptr);                                                               \
                std::_Exit(::testing::Test::HasFailure() ? 1 : kRanOn);                             \
            },                                                                                      \
            ::testing::ExitedWithCode(kRanOn), "");                                                 \
    } while (false)

class TitleTest : public ManagerGame {
protected:
    // Boots to the title and removes what else takes the keys there (the
    // main menu, the title figure, the shapes), keeping the title scene.
    void BootTitle()
    {
        KeepTitleIntro();
        ASSERT_TRUE(BootSample());
        ASSERT_EQ(RunOn(Manager(), [] {
                      instance_destroy(game::MAIN_MENU);
                      instance_destroy(game::obj_tumbo_title);
                      instance_destroy(game::obj_screen_splat);
                      instance_destroy(game::obj_shape_spawner);
                  }),
                  "");
        ASSERT_TRUE(RunFrames(1));
    }

    // Runs body on the manager with the title scene's instance struct.
    template <class Body>
    void OnTitle(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), [&] {
                      body(TitleSceneInstance());
                  }),
                  "");
    }

    double Head()
    {
        double head = NAN;
        OnTitle([&](const Value& inst) { head = Value(inst[headPosition]).Real(); });
        return head;
    }

    void SetHead(double frame)
    {
        OnTitle([&](const Value& inst) { inst[headPosition] = frame; });
    }

    // A key press the input library reports on the second frame, when the
    // step acts on it.
    void Tap(int32_t key)
    {
        PressKey(key);
        EXPECT_TRUE(RunFrames(2));
        ReleaseKey(key);
    }

    void SetInMenu(bool on)
    {
        EXPECT_EQ(RunOn(Manager(), [&] {
                      if (on) {
                          array_push(__settings_menu_stack, Struct({}));
                      } else {
                          array_pop(__settings_menu_stack);
                      }
                  }),
                  "");
    }
};

// Without the music the scene keeps the playhead the sequence engine
// advances: a position of 0 must not pin the scene to its first frame nor
// undo a skip.
TEST_F(TitleTest, WithoutAudioThePlayheadRunsAndEachSkipHolds)
{
    BootTitle();
    OnTitle([&](const Value& inst) { EXPECT_TRUE(Value(inst[is_flat]).Truth()); });
    const double start = Head();
    ASSERT_TRUE(RunFrames(30));
    EXPECT_DOUBLE_EQ(Head(), start + 30);

    struct Case {
        double from; // written before the press; the engine advances it a frame at a time
        int32_t key;
        double after; // the playhead at the end of the frame that sees the press
    };
    // Until the intro's end is reached, in this order.
    const Case cases[] = {
        {100, kEnter, 307}, {305, kSpace, 523}, {400, kX, 523}, {600, kEscape, 690}, {690, kSpace, 692},
    };
    for (const Case& c : cases) {
        SetHead(c.from);
        Tap(c.key);
        EXPECT_DOUBLE_EQ(Head(), c.after) << "from " << c.from;
        // The skip stands on the next frames.
        ASSERT_TRUE(RunFrames(2));
        EXPECT_DOUBLE_EQ(Head(), c.after + 2) << "from " << c.from;
    }

    // Past the intro the playhead never goes below its end.
    OnTitle([&](const Value& inst) { EXPECT_TRUE(Value(inst[intro_done]).Truth()); });
    SetHead(100);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_DOUBLE_EQ(Head(), 690);
}

TEST_F(TitleTest, ALeftClickSkipsAndARightClickDoesNot)
{
    BootTitle();
    SetHead(100);
    PressMouse(2);
    ASSERT_TRUE(RunFrames(2));
    ReleaseMouse(2);
    EXPECT_DOUBLE_EQ(Head(), 102);
    ASSERT_TRUE(RunFrames(1));
    SetHead(100);
    PressMouse(1);
    ASSERT_TRUE(RunFrames(2));
    ReleaseMouse(1);
    EXPECT_DOUBLE_EQ(Head(), 307);
}

TEST_F(TitleTest, AMenuOverTheTitlePinsTheLoopSectionAndBlocksSkips)
{
    BootTitle();
    SetInMenu(true);
    // The loop section ends 3 frames before the music keyframe's 840.
    struct Case {
        double from;
        double after;
    };
    const Case cases[] = {{200, 690}, {800, 801}, {836, 837}, {837, 837}};
    for (const Case& c : cases) {
        SetHead(c.from);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_DOUBLE_EQ(Head(), c.after) << "from " << c.from;
    }
    SetHead(300);
    Tap(kEnter);
    EXPECT_DOUBLE_EQ(Head(), 691);
    SetInMenu(false);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_DOUBLE_EQ(Head(), 692);
}

// ---- the menu script file and the settings menu's events ----------------------------------

class SettingsEventsTest : public ManagerGame {
protected:
    // A key press the input library reports on the second frame, when the
    // step acts on it.
    void Tap(int32_t key)
    {
        PressKey(key);
        EXPECT_TRUE(RunFrames(2));
        ReleaseKey(key);
    }

    // Boots to the title with its main menu on its (empty) second page, as
    // when it has opened the settings, and the settings sequence shown as the
    // main menu shows it (through the game manager's menu stack); the title
    // scene, figure and shapes removed. With step, a frame runs after.
    void OpenSettings(bool step = true)
    {
        ASSERT_TRUE(BootSample());
        ASSERT_EQ(RunOn(Manager(), [&] {
                      instance_destroy(game::obj_tumbo_title);
                      instance_destroy(game::obj_screen_splat);
                      instance_destroy(game::obj_shape_spawner);
                      layer_destroy("title_scene"_s);
                  }),
                  "");
        Reopen();
        if (step) { ASSERT_TRUE(RunFrames(1)); }
    }

    // The settings menu opened again on the main menu's second page.
    void Reopen()
    {
        ASSERT_EQ(RunOn(Manager(), [&] {
                      { const Value menu = game::MAIN_MENU; menu[page_idx] = 1; }
                      const Value qv = game::QV;
                      qv[CreateSettingsMenu](256, 0, game::seq_game_menu);
                      element_ = qv[pause_menu_seq_inst];
                  }),
                  "");
    }

    double PageIndex()
    {
        double page = NAN;
        EXPECT_EQ(RunOn(Manager(), [&] { page = Value(Value(game::MAIN_MENU)[page_idx]).Real(); }), "");
        return page;
    }

    Value element_;
};

TEST_F(SettingsEventsTest, TheGlobalsStartEmptyAndTheSequenceBindsItsEvents)
{
    OpenSettings(false);
    EXPECT_EQ(RunOn(Manager(), [&] {
                  EXPECT_TRUE(Value(seq_menu_draw).IsUndefined());
                  EXPECT_FALSE(Value(menu_mouse_last).Truth());
                  const Value inst = layer_sequence_get_instance(element_);
                  // The create event ran.
                  EXPECT_FALSE(Value(inst[flattened_status]).Truth());
                  EXPECT_EQ(Value(inst[txt_layer]).Real(), -1);
                  // Bound events hold methods; the settings menu has no async
                  // system function.
                  const Value asset = inst[sequence];
                  EXPECT_TRUE(is_method(asset[event_create]).Truth());
                  EXPECT_FALSE(is_method(variable_struct_get(asset, "event_async_system"_s)).Truth());
              }),
              "");
}

// The menu's clean-up event runs when the game ends, after the globals are
// gone.
TEST_F(SettingsEventsTest, TheGameEndsCleanlyWithTheMenuOpen)
{
    OpenSettings();
    EXPECT_GAME_RUNS_ON({ Stop(); });
}

// Opened from the title, closing wipes and fades out; once the screen is
// closed the callback runs: the main menu goes back a page, the camera
// returns, the fader is told to wait.
TEST_F(SettingsEventsTest, CancelPauseOrARightClickCloseBackToTheMainMenu)
{
    OpenSettings();
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(PageIndex(), 1);

    struct Case {
        const char* what;
        int32_t key;   // 0: a right click
    };
    const Case cases[] = {{"cancel", kBackspace}, {"pause", kEscape}, {"right click", 0}};
    bool first = true;
    for (const Case& c : cases) {
        if (!first) {
            // The fade in after the last close ends before the menu opens again.
            for (int i = 0; i < 200; ++i) {
                double fading = 1;
                EXPECT_EQ(RunOn(Manager(), [&] { fading = Value(Value(game::FADER)[state]).Real(); }), "");
                if (fading == 0) break;
                ASSERT_TRUE(RunFrames(1));
            }
            Reopen();
            ASSERT_TRUE(RunFrames(3));
        }
        first = false;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      { const Value fader = game::FADER; fader[wait] = -1; }
                  }),
                  "");
        if (c.key != 0) {
            Tap(c.key);
        } else {
            PressMouse(2);
            ASSERT_TRUE(RunFrames(2));
            ReleaseMouse(2);
        }
        for (int i = 0; i < 200 && PageIndex() != 0; ++i) ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(PageIndex(), 0) << c.what;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      EXPECT_EQ(Value(Value(game::QV)[cam_x]).Real(), 0) << c.what;
                      EXPECT_EQ(Value(Value(game::FADER)[wait]).Real(), 1) << c.what;
                  }),
                  "");
        ASSERT_TRUE(RunFrames(2));
    }
}

// ---- with the music playing

class TitleAudioTest : public TitleTest {
protected:
    void BootTitleWithAudio()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio_ResetForTest();
        DeviceChange_ResetForTest();
        EnableAudio();
        BootTitle();
    }

    double TrackPosition(const Var& member)
    {
        double pos = NAN;
        OnTitle([&](const Value& inst) {
            pos = audio_sound_get_track_position(Value(inst[member])[soundIndex]).Real();
        });
        return pos;
    }

    bool Playing(const Var& member)
    {
        bool playing = false;
        // A track the sequence has not started yet holds no sound (-1), which
        // the built-in refuses: the playhead the step sets can pass the
        // track's start a frame before the sequence plays it.
        OnTitle([&](const Value& inst) {
            const Value sound = Value(inst[member])[soundIndex];
            playing = sound >= 0 && audio_is_playing(sound).Truth();
        });
        return playing;
    }

    void SetMusicFrame(double frame)
    {
        OnTitle([&](const Value& inst) {
            audio_sound_set_track_position(Value(inst[mu_title])[soundIndex], frame / 60);
        });
    }

    bool SplashPlaying()
    {
        bool playing = false;
        EXPECT_EQ(RunOn(Manager(), [&] { playing = audio_is_playing(game::snd_sfx_141).Truth(); }), "");
        return playing;
    }
};

TEST_F(TitleAudioTest, TheMusicIsTheClockAndItsGainIsHalfTheSavedGain)
{
    BootTitleWithAudio();
    ASSERT_TRUE(Playing(mu_title));
    for (const double saved : {2.0, 1.0, 0.0}) {
        EXPECT_EQ(RunOn(Manager(), [&] { const Value saved_data = save_test::Class(game::SaveFile)[save]; saved_data[music_gain] = saved; }), "");
        ASSERT_TRUE(RunFrames(1));
        OnTitle([&](const Value& inst) {
            EXPECT_DOUBLE_EQ(Value(Value(inst[mu_title])[gain]).Real(), saved / 2) << saved;
        });
    }

    // The playhead follows the music's position.
    SetMusicFrame(200);
    ASSERT_TRUE(RunFrames(1));
    // The music plays on in real time while a frame runs: a busy machine
    // may take a second over one. When the mixer has not run since the
    // seek, the position reads back a few thousandths of a frame short of it
    // (seen once: 199.997).
    EXPECT_GE(Head(), 200 - 0.01);
    EXPECT_LT(Head(), 260);

    // A skip moves the music to the cue and the playhead with it. The read
    // waits a while for a change, so that only a skip the music never takes
    // fails, however busy the machine.
    const double before = TrackPosition(mu_title);
    Tap(kEnter);
    EXPECT_DOUBLE_EQ(Head(), 307);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::fabs(TrackPosition(mu_title) - before) < 0.001 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(TrackPosition(mu_title), 307.0 / 60 - 0.05);
    EXPECT_LT(TrackPosition(mu_title), 307.0 / 60 + 1);
}

TEST_F(TitleAudioTest, ASkipPastTheSecondTracksStartMovesItToo)
{
    BootTitleWithAudio();
    SetMusicFrame(395);
    // The music plays in real time, however fast the frames run: wait for
    // the second track by the clock, not by a count of frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(Head() > 405 && Playing(mu_title_tumbo)) && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(RunFrames(1));
    }
    ASSERT_TRUE(Playing(mu_title_tumbo));
    ASSERT_LT(Head(), 500);
    Tap(kEnter);
    EXPECT_DOUBLE_EQ(Head(), 523);
    EXPECT_GE(TrackPosition(mu_title_tumbo), (523.0 - 400) / 60 - 0.05);
    EXPECT_LT(TrackPosition(mu_title_tumbo), (523.0 - 400) / 60 + 1);
}

TEST_F(TitleAudioTest, TheSplashPlaysOnTheWayThroughItsWindow)
{
    BootTitleWithAudio();
    // Far enough before the window (433) that a slow frame does not start
    // inside it.
    SetMusicFrame(380);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_LT(Head(), 433);
    bool played = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Head() < 480 && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(RunFrames(1));
        played = played || SplashPlaying();
    }
    EXPECT_TRUE(played);
}

// Before frame 400 the second track holds no sound yet; the skip must not
// ask the audio system about it (an error that would end the game), and a
// skip over the splash window plays no splash.
TEST_F(TitleAudioTest, ASkipBeforeTheSecondTrackStartsJumpsOverTheSplash)
{
    BootTitleWithAudio();
    SetMusicFrame(320);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_LT(Head(), 433);
    ASSERT_FALSE(SplashPlaying());
    EXPECT_GAME_RUNS_ON({
        Tap(kEnter);
        EXPECT_DOUBLE_EQ(Head(), 523);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(RunFrames(1));
            EXPECT_FALSE(SplashPlaying());
        }
    });
}

} // namespace

} // namespace menu_core_test::title
