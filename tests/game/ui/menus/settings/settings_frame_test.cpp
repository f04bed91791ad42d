// The settings page as a player sees it, opened from the title's main menu
// by keys and from the pause page: a frame read back shows every text of
// the page inside the view, drawn in its colour, and no two of its rows (the
// labels, the language's name, the prompts, the sliders with their knobs)
// overlapping; each slider's knob shows on its bar and moves with left and
// right.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/ui/ViewFrame.h"
#include "tests/game/ui/menus/settings/SettingsGame.h"

namespace settings_test {

namespace settings_frame_test {

namespace {

using ui_frame::Box;

Var items{"items"}, str{"str"}, x{"x"}, y{"y"}, col{"col"}, selected_id{"selected_id"}, state{"state"},
    instanceID{"instanceID"}, obj_ui_slider_handle{"obj_ui_slider_handle"}, bbox_left{"bbox_left"},
    bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"}, sprite_index{"sprite_index"},
    image_index{"image_index"}, cursor_idx{"cursor_idx"};
GlobalVar seq_menu_draw{"seq_menu_draw"};
Builtin array_length{"array_length"}, variable_struct_get{"variable_struct_get"};

const char* const kSliders[] = {"music_volume", "sfx_volume", "ss_strength"};

// A text of the page: its box, the pixels of its colour in the frame and
// the pixels the text alone gives at the frame's scale.
struct Text {
    Box box;
    int shown = 0, alone = 0;
};

struct Page {
    ui_frame::Frame frame;
    std::vector<Text> texts;
    std::vector<Box> sliders, knobs;
    std::vector<int> knobPixels, knobOpaque;
};

Box BoxOf(const Value& instance, const std::string& what)
{
    return {Value(instance[bbox_left]).Real(), Value(instance[bbox_top]).Real(), Value(instance[bbox_right]).Real(),
            Value(instance[bbox_bottom]).Real(), what};
}

Box Union(const Box& a, const Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom),
            a.what};
}

class SettingsFrameTest : public SettingsGame {
protected:
    // The title's main menu as a player works it: down to its settings
    // entry, then accept; the settings page opens behind the wipe.
    void OpenFromTitleByKeys()
    {
        ASSERT_TRUE(BootSample());
        // The menu takes keys once its title figure has risen.
        for (int i = 0; i < 30 && Number(InstanceOf("MAIN_MENU"), "cursor_idx") != 1; ++i) {
            Tap(kDown);
            RunFrames(10);
        }
        ASSERT_EQ(Number(InstanceOf("MAIN_MENU"), "cursor_idx"), 1);
        Tap(kZ);
        for (int i = 0; i < 600 && Pages() != 1; ++i) RunFrames(1);
        ASSERT_EQ(Pages(), 1);
        ASSERT_TRUE(UntilSetUp());
        Settle();
    }

    // Until the wipe has opened the screen again and the splat and the
    // picker's pop have come to rest.
    void Settle()
    {
        for (int i = 0; i < 600 && Number(InstanceOf("FADER"), "state") != 0; ++i) RunFrames(1);
        ASSERT_EQ(Number(InstanceOf("FADER"), "state"), 0);
        RunFrames(40);
    }

    // The next frame drawn whole (the others skip the rasterizer), read.
    Page Look()
    {
        KeepRasterizing();
        RunFrames(1);
        Page p;
        const Value menu = Menu();
        OnManager([&] {
            p.frame = ui_frame::ReadFrame();
            const double scale = p.frame.Scale();
            const Value list = seq_menu_draw[items];
            for (Value i = 0; i < array_length(list); i += 1) {
                const Value item = list[i];
                const Value markup = item[str];
                const ui_frame::Ink ink =
                    ui_frame::TextInk(markup, Value(item[x]).Real(), Value(item[y]).Real(), markup.Text());
                Text t;
                t.box = ink.box;
                t.shown = p.frame.Count(t.box, ui_frame::FromGameColour(Value(item[col]).Real()));
                t.alone = static_cast<int>(ink.pixels * scale * scale);
                p.texts.push_back(t);
            }
            for (const char* token : kSliders) {
                const Value slider = variable_struct_get(menu, Value::String(token));
                const Value group = variable_struct_get(menu, "seqid_"_s + Value::String(token));
                const Value knob = Value(group[obj_ui_slider_handle])[instanceID];
                const Box bar = BoxOf(slider, std::string(token) + " slider");
                const Box k = BoxOf(knob, std::string(token) + " knob");
                p.sliders.push_back(Union(bar, k));
                p.knobs.push_back(k);
                const ui_frame::SpriteColours colours = ui_frame::ColoursOf(knob[sprite_index], knob[image_index]);
                p.knobPixels.push_back(colours.In(p.frame, k));
                p.knobOpaque.push_back(static_cast<int>(colours.opaque * scale * scale));
            }
        });
        return p;
    }

    void ExpectReadable(const Page& p)
    {
        ASSERT_GE(p.texts.size(), 7u) << "the rows, the language's name and the back prompt";
        // The language row is its label with the language's name under it
        // (the picker's item, the last text).
        std::vector<Box> rows = {Union(p.texts.front().box, p.texts.back().box)};
        for (const Text& t : p.texts) {
            EXPECT_TRUE(p.frame.Contains(t.box)) << ui_frame::Describe(t.box) << " outside " << ui_frame::Describe(p.frame.view);
            // Most of the text's letters show in its colour: it is drawn, and
            // nothing of the page lies over it.
            EXPECT_GE(t.shown, t.alone * 6 / 10) << ui_frame::Describe(t.box);
            if (&t != &p.texts.front() && &t != &p.texts.back()) rows.push_back(t.box);
        }
        for (const Box& s : p.sliders) {
            EXPECT_TRUE(p.frame.Contains(s)) << ui_frame::Describe(s);
            rows.push_back(s);
        }
        for (size_t a = 0; a < rows.size(); ++a) {
            for (size_t b = a + 1; b < rows.size(); ++b) {
                EXPECT_FALSE(ui_frame::Overlap(rows[a], rows[b]))
                    << ui_frame::Describe(rows[a]) << " overlaps " << ui_frame::Describe(rows[b]);
            }
        }
    }

    void Select(int row)
    {
        for (int i = 0; i < 10 && Num(selected_id) != row; ++i) {
            Tap(kDown);
            RunFrames(8);
        }
        ASSERT_EQ(Num(selected_id), row);
    }

    void Hold(int32_t key, int frames)
    {
        PressKey(key);
        RunFrames(frames);
        ReleaseKey(key);
        // The release confirms: the squash eases off.
        RunFrames(20);
    }
};

TEST_F(SettingsFrameTest, FromTheTitleEveryRowDrawsInsideTheViewAndNoneOverlaps)
{
    OpenFromTitleByKeys();
    ExpectReadable(Look());
}

TEST_F(SettingsFrameTest, FromThePauseEveryRowDrawsInsideTheViewAndNoneOverlaps)
{
    OpenFromPause();
    Settle();
    ExpectReadable(Look());
}

TEST_F(SettingsFrameTest, EachSlidersKnobShowsOnItsBarAndMovesWithLeftAndRight)
{
    OpenFromTitleByKeys();
    for (size_t i = 0; i < std::size(kSliders); ++i) {
        SCOPED_TRACE(kSliders[i]);
        Select(static_cast<int>(i) + 1);
        const Page before = Look();
        EXPECT_GE(before.knobPixels[i], before.knobOpaque[i] / 2) << "the knob is hidden";
        Hold(kRight, 12);
        const Page right = Look();
        EXPECT_GT(right.knobs[i].left, before.knobs[i].left + 1) << "right did not move the knob";
        EXPECT_GE(right.knobPixels[i], right.knobOpaque[i] / 2) << "the knob is not drawn where it went";
        Hold(kLeft, 24);
        const Page left = Look();
        EXPECT_LT(left.knobs[i].left, right.knobs[i].left - 1) << "left did not move the knob";
        EXPECT_GE(left.knobPixels[i], left.knobOpaque[i] / 2);
    }
}

} // namespace

} // namespace settings_frame_test

} // namespace settings_test
