// The consent question's input and flow on the sample game: a test run with
// no stored answer holds the title behind the page until it is answered; the
// page's verbs, pointer and clicks; and the settings menu's box, its rows,
// its prompts and its hand-over to the key-binding menu, step by step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/services/stats/ConsentGame.h"
#include "tests/support/ConsoleCapture.h"

namespace consent_test {

namespace input_test {

using namespace kit;

GlobalVar stats_page{"stats_page"}, stats_sel{"stats_sel"}, stats_consent{"stats_consent"},
    stats_menu{"stats_menu"}, stats_hold{"stats_hold"}, stats_binds{"stats_binds"},
    stats_prompt_on{"stats_prompt_on"}, stats_splat_kick{"stats_splat_kick"}, crash_room{"crash_room"},
    saved{"save_data"};
Var selected_lang{"selected_lang"}, box{"box"}, cx{"cx"}, rect{"rect"};
Var pause_menu_seq_inst{"pause_menu_seq_inst"}, __settings_menu_stack{"__settings_menu_stack"},
    flattened_status{"flattened_status"}, selected_id{"selected_id"}, menu_text_tokens{"menu_text_tokens"};
Builtin time_source_create{"time_source_create"}, time_source_start{"time_source_start"},
    layer_sequence_get_instance{"layer_sequence_get_instance"}, array_length{"array_length"},
    is_struct{"is_struct"}, room_goto{"room_goto"};

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ConsentInputTest : public ConsentGame {
protected:
    std::string Language() { return Value(Value(Global(saved))[selected_lang]).Text(); }

    // The page up again with entry sel selected and no room held, so an
    // answer ends it without leaving the room.
    void ReopenPage(int sel)
    {
        Run([&] {
            game::change_language("en"_s);
            stats_page = true;
            stats_sel = sel;
            crash_room = -1;
        });
    }

    // The box open on row sel, the answer stored as consent.
    void OpenBox(int sel, double consent)
    {
        Run([&] {
            game::stats_more_open();
            stats_sel = sel;
            stats_consent = consent;
        });
    }

    // The first level, paused, its settings row confirmed: frames run
    // until the settings menu has set itself up.
    void OpenSettingsFromPause()
    {
        Run([] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 10 && CurrentRoomName() != "rm_w1_l1_00"; ++i) RunFrames(1);
        ASSERT_EQ(CurrentRoomName(), "rm_w1_l1_00");
        RunFrames(3);
        Tap({kEscape});
        ASSERT_TRUE(UntilSetUp()) << "the pause page";
        // The settings row is the third.
        Run([&] { SettingsMenu()[selected_id] = 2; });
        Tap({kZ});
        for (int i = 0; i < 10 && Pages() != 2; ++i) RunFrames(1);
        ASSERT_EQ(Pages(), 2);
        ASSERT_TRUE(UntilSetUp()) << "the settings menu";
    }
    // The shown menu page's state struct (undefined when none is).
    Value SettingsMenu()
    {
        Value page;
        Run([&] {
            const Value inst = pause_menu_seq_inst;
            if (!inst.IsUndefined() && inst != Value(noone)) page = layer_sequence_get_instance(inst);
        });
        return page;
    }
    double SettingsNumber(const Var& v)
    {
        double out = -99;
        const Value page = SettingsMenu();
        Run([&] {
            if (is_struct(page).Truth()) out = page[v].get().Real();
        });
        return out;
    }
    bool UntilSetUp()
    {
        for (int i = 0; i < 10; ++i) {
            RunFrames(1);
            if (SettingsNumber(flattened_status) == 1) return true;
        }
        return false;
    }
    double Pages()
    {
        double n = 0;
        Run([&] { n = array_length(__settings_menu_stack).Real(); });
        return n;
    }

    // The box's hook run in every frame from now on, after the input
    // library's own frame, as the settings menu's End Step runs it.
    void HookEveryFrame()
    {
        Run([] { time_source_start(time_source_create(0, 1, 1, method(undefined, game::stats_menu_hook), Array(), -1)); });
    }
    // A frame with the keys held and one after it.
    void HookAfter(const std::vector<int32_t>& keys)
    {
        Tap(keys);
        RunFrames(1);
    }
    // What the hook says in a step of its own.
    bool HookSays()
    {
        bool open = false;
        Run([&] { open = game::stats_menu_hook().Truth(); });
        return open;
    }

    // The behaviours; the page's three on one game, booted by the first.
    void ATestRunWithNoAnswerHoldsTheTitleUntilThePageIsAnswered();
    void ThePagesVerbsMoveTheSelectionChangeTheLanguageOrAnswer();
    void ThePointerSelectsOnAMoveAndAClickAnswersOrStepsTheLanguage();
    void TheBoxsRowsPromptsAndHandOverSteps();
};

void ConsentInputTest::ATestRunWithNoAnswerHoldsTheTitleUntilThePageIsAnswered()
{
    ConsoleCapture console;
    ASSERT_TRUE(Boot(true));
    RunFrames(30);
    EXPECT_TRUE(Global(stats_page).Truth());
    EXPECT_EQ(Global(crash_room).Real(), game::rm_title.index) << "the title's start waits behind the page";
    EXPECT_EQ(Global(stats_consent).Real(), -1);
    EXPECT_EQ(console.Text().find("stats prompt up"), console.Text().rfind("stats prompt up")) << "logged once";
    ASSERT_NE(console.Text().find("stats prompt up"), std::string::npos);
    std::filesystem::remove(SavePath());

    game_test::ShaderRecorder sounds(SoundBuiltins());
    Tap({kBack});
    RunFrames(3);
    EXPECT_TRUE(console.Contains("stats prompt done no")) << console.Text();
    EXPECT_FALSE(Global(stats_page).Truth());
    EXPECT_EQ(Global(stats_consent).Real(), 0);
    EXPECT_NE(Read(SavePath("stats.ini")).find("consent=\"0"), std::string::npos) << Read(SavePath("stats.ini"));
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "the save file is written";
    const std::vector<double> played = Played(sounds);
    EXPECT_NE(std::find(played.begin(), played.end(), double(game::snd_coin.index)), played.end());
    EXPECT_TRUE(console.Contains("Room switch from rm_title to rm_title")) << "the held title starts";
    EXPECT_EQ(Global(crash_room).Real(), -1);
}

void ConsentInputTest::ThePagesVerbsMoveTheSelectionChangeTheLanguageOrAnswer()
{
    ConsoleCapture console;
    struct Case {
        const char* name;
        int sel;
        std::vector<int32_t> keys;
        int sel_after;      // with the page still up
        const char* answer; // "" for none
        const char* language;
        int punches;
    };
    const Case cases[] = {
        {"down from the language selects yes", 0, {kDown}, 1, "", "en", 1},
        {"up from the language selects yes", 0, {kUp}, 1, "", "en", 1},
        {"up from yes selects the language", 1, {kUp}, 0, "", "en", 1},
        {"down from no selects the language", 2, {kDown}, 0, "", "en", 1},
        {"right on yes selects no", 1, {kRight}, 2, "", "en", 1},
        {"left on yes selects no", 1, {kLeft}, 2, "", "en", 1},
        {"right on no selects yes", 2, {kRight}, 1, "", "en", 1},
        {"down with up does nothing", 1, {kDown, kUp}, 1, "", "en", 0},
        {"right on the language is the next one", 0, {kRight}, 0, "", "de", 1},
        {"left on the language is the previous one", 0, {kLeft}, 0, "", "fr", 1},
        {"accept on the language does nothing", 0, {kZ}, 0, "", "en", 0},
        {"action on the language does nothing", 0, {kX}, 0, "", "en", 0},
        {"accept on yes answers yes", 1, {kZ}, 0, "yes", "en", 0},
        {"action on no answers no", 2, {kX}, 0, "no", "en", 0},
        {"cancel answers no", 1, {kBack}, 0, "no", "en", 0},
        {"pause answers no", 1, {kEscape}, 0, "no", "en", 0},
        {"cancel on the language answers no", 0, {kBack}, 0, "no", "en", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReopenPage(c.sel);
        console.Text().clear();
        game_test::ShaderRecorder sounds(SoundBuiltins());
        Tap(c.keys);
        RunFrames(1);
        EXPECT_EQ(Language(), c.language);
        const std::vector<double> played = Played(sounds);
        EXPECT_EQ(std::count(played.begin(), played.end(), double(game::snd_punch.index)), c.punches);
        if (std::string(c.answer).empty()) {
            EXPECT_TRUE(Global(stats_page).Truth());
            EXPECT_EQ(Global(stats_sel).Real(), c.sel_after);
            EXPECT_FALSE(console.Contains("stats prompt done"));
        } else {
            EXPECT_FALSE(Global(stats_page).Truth());
            EXPECT_EQ(Global(stats_sel).Real(), 0) << "the box opens on its first row later";
            EXPECT_TRUE(console.Contains(std::string("stats prompt done ") + c.answer)) << console.Text();
            EXPECT_EQ(Global(stats_consent).Real(), std::string(c.answer) == "yes" ? 1 : 0);
            EXPECT_EQ(std::count(played.begin(), played.end(), double(game::snd_coin.index)), 1);
        }
    }
}

void ConsentInputTest::ThePointerSelectsOnAMoveAndAClickAnswersOrStepsTheLanguage()
{
    ConsoleCapture console;
    MeasureGui();
    ReopenPage(0);
    // Read out before any frame runs: nothing in the game holds the layout
    // struct, and a later frame's collection may free it.
    Value layout;
    Run([&] { layout = game::stats_layout(false); });
    const auto [no_x, no_y] = Centre(layout, 2);
    const auto [yes_x, yes_y] = Centre(layout, 1);
    const auto [lang_x, lang_y] = Centre(layout, 0);
    (void)lang_x;
    const double centre = layout[cx].get().Real();
    MoveMouseToGui(no_x, no_y);
    RunFrames(3);
    EXPECT_EQ(Global(stats_sel).Real(), 2) << "a pointer moved onto no";
    Tap({kRight});
    RunFrames(2);
    EXPECT_EQ(Global(stats_sel).Real(), 1) << "the keys take it back from a resting pointer";
    MoveMouseToGui(no_x + 12, no_y);
    RunFrames(3);
    EXPECT_EQ(Global(stats_sel).Real(), 2) << "until the pointer moves again";

    // A click on yes answers at once, whatever was selected.
    Run([] { stats_sel = 0; });
    MoveMouseToGui(yes_x, yes_y);
    RunFrames(1);
    Click(1);
    RunFrames(1);
    EXPECT_TRUE(console.Contains("stats prompt done yes")) << console.Text();

    // On the language row: left of the centre the previous language, at or
    // right of it the next; no answer either way.
    struct Case {
        double x;
        const char* language;
    };
    for (const Case& c : {Case{centre - 20, "fr"}, Case{centre + 20, "de"}}) {
        SCOPED_TRACE(c.language);
        ReopenPage(1);
        console.Text().clear();
        MoveMouseToGui(c.x, lang_y);
        RunFrames(3);
        Click(1);
        RunFrames(1);
        EXPECT_EQ(Language(), c.language);
        EXPECT_TRUE(Global(stats_page).Truth());
        EXPECT_EQ(Global(stats_sel).Real(), 0);
        EXPECT_FALSE(console.Contains("stats prompt done"));
    }

    // A right click anywhere answers no.
    ReopenPage(1);
    console.Text().clear();
    Click(2);
    RunFrames(1);
    EXPECT_TRUE(console.Contains("stats prompt done no")) << console.Text();
}

void ConsentInputTest::TheBoxsRowsPromptsAndHandOverSteps()
{
    ASSERT_TRUE(Boot(false));
    ASSERT_TRUE(EmptyTitleRoom());
    EXPECT_FALSE(HookSays()) << "a closed box lets the menu be";
    OpenBox(0, 1);
    EXPECT_TRUE(HookSays()) << "an open box takes the menu's input";
    Run([] { stats_hold = true; });
    EXPECT_TRUE(HookSays()) << "and so does a holding one";
    HookEveryFrame();

    struct Case {
        const char* name;
        int sel;
        double consent;
        std::vector<int32_t> keys;
        int sel_after;
        double consent_after;
        bool menu_after, hold_after, coin;
    };
    const Case cases[] = {
        {"down from binds selects share", 0, 1, {kDown}, 1, 1, true, false, false},
        {"down from share wraps to binds", 1, 1, {kDown}, 0, 1, true, false, false},
        {"up from binds wraps to share", 0, 1, {kUp}, 1, 1, true, false, false},
        {"left and right do nothing", 1, 1, {kLeft}, 1, 1, true, false, false},
        {"share refuses an accepted answer", 1, 1, {kZ}, 1, 0, true, false, false},
        {"share accepts a refused answer", 1, 0, {kX}, 1, 1, true, false, false},
        {"share accepts a missing answer", 1, -1, {kZ}, 1, 1, true, false, false},
        {"binds holds for the key-binding menu", 0, 1, {kZ}, 0, 1, true, true, true},
        {"back closes the box", 1, 1, {kBack}, 1, 1, false, false, true},
        {"pause closes the box", 0, 0, {kEscape}, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBox(c.sel, c.consent);
        Run([] {
            stats_splat_kick = false;
            stats_binds = false;
        });
        game_test::ShaderRecorder sounds(SoundBuiltins());
        HookAfter(c.keys);
        EXPECT_EQ(Global(stats_sel).Real(), c.sel_after);
        EXPECT_EQ(Global(stats_consent).Real(), c.consent_after);
        EXPECT_EQ(Global(stats_menu).Truth(), c.menu_after);
        EXPECT_EQ(Global(stats_hold).Truth(), c.hold_after);
        EXPECT_EQ(Global(stats_binds).Truth(), c.hold_after);
        const std::vector<double> played = Played(sounds);
        EXPECT_EQ(std::count(played.begin(), played.end(), double(game::snd_coin.index)), c.coin ? 1 : 0);
    }

    // While holding, every verb is taken and nothing answers.
    OpenBox(1, 1);
    Run([] { stats_hold = true; });
    HookAfter({kZ});
    HookAfter({kBack});
    EXPECT_EQ(Global(stats_consent).Real(), 1);
    EXPECT_TRUE(Global(stats_menu).Truth());
    EXPECT_EQ(Global(stats_sel).Real(), 1);

    // A left click: on the accept prompt the selected row, on the back
    // prompt back, elsewhere in the box nothing.
    MeasureGui();
    Value layout, prompts;
    Run([&] {
        layout = game::stats_layout(true);
        prompts = game::stats_prompts(layout);
    });
    const auto BoxCentre = [&](int i) {
        const Value b = prompts[i][box];
        return std::pair<double, double>{(b[0].get().Real() + b[2].get().Real()) / 2,
                                         (b[1].get().Real() + b[3].get().Real()) / 2};
    };
    struct ClickCase {
        const char* name;
        std::pair<double, double> at;
        double consent_after;
        bool menu_after;
    };
    const double box_left = struct_get(layout, "bx"_s).Real() + 2, box_top = struct_get(layout, "by"_s).Real() + 2;
    for (const ClickCase& c : {ClickCase{"the accept prompt takes share", BoxCentre(0), 0, true},
                           ClickCase{"the back prompt closes", BoxCentre(1), 1, false},
                           ClickCase{"a corner of the box takes nothing", {box_left, box_top}, 1, true}}) {
        SCOPED_TRACE(c.name);
        OpenBox(1, 1);
        MoveMouseToGui(c.at.first, c.at.second);
        RunFrames(3);
        Click(1);
        EXPECT_EQ(Global(stats_consent).Real(), c.consent_after);
        EXPECT_EQ(Global(stats_menu).Truth(), c.menu_after);
    }
}

TEST_F(ConsentInputTest, ThePageHoldsTheTitleAndTakesVerbsAndThePointer)
{
    {
        SCOPED_TRACE("ATestRunWithNoAnswerHoldsTheTitleUntilThePageIsAnswered");
        ATestRunWithNoAnswerHoldsTheTitleUntilThePageIsAnswered();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("ThePagesVerbsMoveTheSelectionChangeTheLanguageOrAnswer");
        ThePagesVerbsMoveTheSelectionChangeTheLanguageOrAnswer();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("ThePointerSelectsOnAMoveAndAClickAnswersOrStepsTheLanguage");
        ThePointerSelectsOnAMoveAndAClickAnswersOrStepsTheLanguage();
    }
}

TEST_F(ConsentInputTest, TheBoxsRowsPromptsAndHandOver)
{
    TheBoxsRowsPromptsAndHandOverSteps();
}

TEST_F(ConsentInputTest, WithConsentTheSettingsBoxTogglesShareAndHoldsForTheKeyBindings)
{
    WriteSave("[stats]\nconsent=\"1.000000\"\nid=\"\"\nsessions=\"0.000000\"\n", "stats.ini");
    ASSERT_TRUE(BootSample({"-statstest"}));
    EXPECT_FALSE(Global(stats_page).Truth()) << "an answer is stored";
    OpenSettingsFromPause();
    if (HasFatalFailure()) return;
    EXPECT_STREQ(Value(SettingsMenu()[menu_text_tokens])[4].get().Text(), "ui.stats_more");

    // The fifth row opens the box on its first row.
    Run([&] { SettingsMenu()[selected_id] = 4; });
    Tap({kZ});
    RunFrames(2);
    EXPECT_TRUE(Global(stats_menu).Truth());
    EXPECT_EQ(Global(stats_sel).Real(), 0);

    // The box takes the verbs; the menu under it stays on its row.
    Tap({kDown});
    RunFrames(2);
    EXPECT_EQ(Global(stats_sel).Real(), 1);
    EXPECT_EQ(SettingsNumber(selected_id), 4);
    for (double consent : {0, 1}) {
        Tap({kZ});
        RunFrames(2);
        EXPECT_EQ(Global(stats_consent).Real(), consent) << "share toggles";
        EXPECT_TRUE(Global(stats_menu).Truth());
    }

    // The key-binding row hands over: the box holds, and the settings menu
    // opens the key-binding menu, taking the request as it does.
    Tap({kUp});
    RunFrames(2);
    Tap({kZ});
    for (int i = 0; i < 10 && Pages() < 3; ++i) RunFrames(1);
    EXPECT_EQ(Pages(), 3) << "the key-binding menu opens";
    EXPECT_FALSE(Global(stats_binds).Truth());
    EXPECT_FALSE(Global(stats_hold).Truth()) << "the key-binding menu lets the box's hold go";
    EXPECT_TRUE(Global(stats_menu).Truth()) << "the box comes back with the settings menu";
}

} // namespace input_test

} // namespace consent_test
