// The title's main menu as a player sees it, a frame read back: each entry's
// label reads over the splat behind it and over the pointer, whichever entry
// is selected; and back from the settings page the selected entry has its
// splat again before the cursor moves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/ui/ViewFrame.h"

namespace menu_test {

namespace title_frame_test {

namespace {

using namespace kit;
using namespace game::ui::menu;
using ui_frame::Box;

Var frame_entries{"entries"}, __settings_menu_stack{"__settings_menu_stack"};
Builtin array_length_b{"array_length"};

constexpr int32_t kDown = 40, kZ = 90, kBackspace = 8;

struct Label {
    Box box;
    int shown = 0, alone = 0;
};

class TitleFrameTest : public manager_test::ManagerGame {
protected:
    CInstance* MainMenu() const { return InstanceOf("MAIN_MENU"); }

    void Tap(int32_t key)
    {
        PressKey(key);
        RunFrames(1);
        ReleaseKey(key);
        RunFrames(1);
    }

    // Boots to the title and waits until its menu takes keys.
    void ShowMenu()
    {
        ASSERT_TRUE(BootSample());
        for (int i = 0; i < 600 && !(MainMenu() != nullptr && Truth(MainMenu(), interact)); ++i) RunFrames(1);
        ASSERT_TRUE(Truth(MainMenu(), interact));
    }

    // Keys down until the entry is selected, then the splat's pop-in.
    void SelectEntry(int entry)
    {
        for (int i = 0; i < 30 && Num(MainMenu(), cursor_idx) != entry; ++i) {
            Tap(kDown);
            RunFrames(10);
        }
        ASSERT_EQ(Num(MainMenu(), cursor_idx), entry);
        RunFrames(40);
    }

    double Pages()
    {
        double n = 0;
        OnManager([&] { n = array_length_b(Value(game::QV)[__settings_menu_stack]).Real(); });
        return n;
    }

    void UntilFaderIdle()
    {
        for (int i = 0; i < 600 && Number(InstanceOf("FADER"), "state") != 0; ++i) RunFrames(1);
        ASSERT_EQ(Number(InstanceOf("FADER"), "state"), 0);
    }

    // Each entry's label of page 0 where the page draws it (right-aligned at
    // its place on the arc), with the pixels of it the frame shows.
    // Read from the next frame, drawn whole (the others skip the
    // rasterizer).
    std::vector<Label> Labels()
    {
        KeepRasterizing();
        RunFrames(1);
        std::vector<Label> labels;
        OnManager([&] {
            const ui_frame::Frame frame = ui_frame::ReadFrame();
            const double scale = frame.Scale();
            const Value m = game::MAIN_MENU;
            const Value list = Value(Value(m[page])[0])[frame_entries];
            const Value r = sprite_get_width(game::spr_menu_720) + 6;
            for (int i = 0; i < array_length(list).Int(); ++i) {
                const Value entry = list[i];
                const double ex = Value(Value(m[page_draw_x]) + entry[ox] + lengthdir_x(r, -15 * i)).Real();
                const double ey = Value(Value(m[page_draw_y]) + lengthdir_y(r, -15 * i)).Real();
                Value markup = string_of("[{0}][fa_right]"_s, big_font);
                if (Value(entry[highlighted]).Truth()) markup = markup + "[wave]"_s;
                markup = markup + MenuLabelText(entry[label]);
                const ui_frame::Ink ink = ui_frame::TextInk(markup, ex, ey, MenuLabelText(entry[label]).Text());
                labels.push_back({ink.box, frame.Count(ink.box, {255, 255, 255}),
                                  static_cast<int>(ink.pixels * scale * scale)});
            }
        });
        return labels;
    }
};

TEST_F(TitleFrameTest, EachEntryReadsOverTheSplatAndThePointerWhicheverIsSelected)
{
    ShowMenu();
    for (int selected = 0; selected < 3; ++selected) {
        SCOPED_TRACE("entry " + std::to_string(selected) + " selected");
        SelectEntry(selected);
        for (const Label& l : Labels()) {
            EXPECT_GE(l.shown, l.alone * 6 / 10) << ui_frame::Describe(l.box) << " is covered";
        }
    }
}

TEST_F(TitleFrameTest, BackFromTheSettingsTheSelectedEntryHasItsSplatBeforeAnyMove)
{
    ShowMenu();
    SelectEntry(1);
    Tap(kZ);
    for (int i = 0; i < 600 && Pages() != 1; ++i) RunFrames(1);
    ASSERT_EQ(Pages(), 1);
    UntilFaderIdle();
    RunFrames(20);
    Tap(kBackspace);
    for (int i = 0; i < 600 && Pages() != 0; ++i) RunFrames(1);
    ASSERT_EQ(Pages(), 0);
    UntilFaderIdle();
    RunFrames(40);
    ASSERT_EQ(Num(MainMenu(), cursor_idx), 1);

    // A live splat at its full size sits behind the Settings label, and the
    // frame shows it there.
    const Box settings = Labels()[1].box;
    int shown = 0, near = 0;
    OnManager([&] {
        // The frame Labels had drawn whole.
        const ui_frame::Frame frame = ui_frame::ReadFrame();
        with(game::obj_screen_splat, [&] {
            if (Value(death).Truth() || Value(xscale).Real() < 0.9) return;
            const double sx = Value(x).Real(), sy = Value(y).Real();
            if (sx < settings.left - 24 || sx > settings.right + 24 || sy < settings.top - 24 || sy > settings.bottom + 24) {
                return;
            }
            ++near;
            const Box around{sx - 24, sy - 24, sx + 24, sy + 24, "the splat"};
            shown += ui_frame::ColoursOf(sprite_index, iindex).In(frame, around);
        });
    });
    EXPECT_EQ(near, 1) << "no splat behind the selected entry";
    EXPECT_GT(shown, 0) << "the splat is not drawn";
}

} // namespace

} // namespace title_frame_test

} // namespace menu_test
