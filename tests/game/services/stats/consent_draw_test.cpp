// The consent question's drawing on the sample game, as a recording
// stand-in for the draw built-ins and the text shader's blend colour sees
// it: both forms' order of sprites and texts with their colours, frames and
// places; the splat's restarts, sound and spring against python3's model;
// and the GUI draw's rule for the settings menu's box and the transition
// drawn over it while the box hands over.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/services/stats/ConsentGame.h"

namespace consent_test {

namespace draw_test {

using namespace kit;
using game_test::ShaderRecorder;

GlobalVar stats_sel{"stats_sel"}, stats_consent{"stats_consent"}, stats_menu{"stats_menu"},
    stats_hold{"stats_hold"}, stats_prompt_on{"stats_prompt_on"}, stats_splat_kick{"stats_splat_kick"},
    saved{"save_data"};
Var selected_lang{"selected_lang"}, cx{"cx"}, ar_y{"ar_y"}, aw{"aw"}, cb_x{"cb_x"}, t_y{"t_y"}, te_h{"te_h"},
    sc{"sc"}, bs{"bs"}, rect{"rect"}, ic{"ic"}, box{"box"}, sprite_index{"sprite_index"}, image_index{"image_index"},
    image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, image_angle{"image_angle"},
    image_blend{"image_blend"};
Builtin shader_get_uniform{"shader_get_uniform"}, sprite_get_bbox_left{"sprite_get_bbox_left"},
    sprite_get_bbox_right{"sprite_get_bbox_right"}, sprite_get_bbox_top{"sprite_get_bbox_top"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, sprite_get_xoffset{"sprite_get_xoffset"},
    sprite_get_yoffset{"sprite_get_yoffset"}, instance_create_depth{"instance_create_depth"},
    view_camera_of{"view_get_camera"}, camera_get_view_x{"camera_get_view_x"},
    camera_get_view_y{"camera_get_view_y"}, camera_get_view_width{"camera_get_view_width"},
    camera_get_view_height{"camera_get_view_height"}, display_get_gui_width{"display_get_gui_width"},
    display_get_gui_height{"display_get_gui_height"};

// Colours are packed as the game packs them, red in the low byte and blue in the high one.
constexpr double kWhite = 16777215, kPink = 13533951, kLavender = 14198457, kBlack = 0, kGrey = 1381653;

// One thing drawn: a sprite (its index, frame, place, scales, angle, colour
// and alpha) or a text (its blend colour and alpha as the shader gets them).
struct Drawn {
    // When true, just colour and alpha are filled in; sprite stays -1 and the places and scales
    // stay 0.
    bool text = false;
    double sprite = -1, frame = 0, x = 0, y = 0, xs = 0, ys = 0, angle = 0, colour = 0, alpha = 0;

    // Holds what the order checks compare; places, scales and angles are left out and tested on
    // their own. The stream writes six significant digits, so 13533951 becomes 1.3534e+07, and
    // both sides of a comparison have to come from here.
    std::string Brief() const
    {
        std::ostringstream out;
        if (text) {
            out << "text " << colour << "/" << alpha;
        } else {
            out << "sprite " << sprite << ":" << frame << " " << colour << "/" << alpha;
        }
        return out.str();
    }
};

// Records what one call into the game's drawing code does and turns it into a list of Drawn
// values, which the behaviours compare first as Brief texts for order and colour, then field by
// field for place and size. The behaviours are members rather than tests of their own, so several
// can follow one another on one booted game and must set the globals they depend on.
class ConsentDrawTest : public ConsentGame {
protected:
    // A fatal failure here keeps the test body from running, so the behaviours can rely on a
    // booted game, an emptied title room and a 768 x 432 GUI.
    void SetUp() override
    {
        ASSERT_TRUE(Boot(false));
        ASSERT_TRUE(EmptyTitleRoom());
        SetGui(768, 432);
        // Draws knows a text by this uniform's handle, so it has to be looked up before the first
        // recording.
        Run([&] { blend_ = shader_get_uniform(game::__dozadovi_text_shader, "u_vColourBlend"_s).Int64(); });
    }

    // What body drew, in order, from the first switch of the depth test
    // off after the box's frame on.
    template <class Body>
    std::vector<Drawn> Draws(const Body& body, bool fromFrame = false)
    {
        // The recorder must exist before body runs. It keeps the calls of all these built-ins in
        // one list, which is what lets the depth-test switches mark where the page's own parts
        // begin.
        ShaderRecorder recorder(
            {"draw_sprite_ext", "shader_set_uniform_f", "gpu_set_ztestenable", "audio_play_sound", "audio_play_sound_on"});
        Run(body);
        sounds_ = Played(recorder);
        std::vector<Drawn> drawn;
        // The frame accounts for switches one and two, so collecting starts at the third. With
        // fromFrame set, the count is ignored and the frame's own sprites are kept too.
        int switches = 0;
        for (const ShaderRecorder::Call& call : recorder.Calls()) {
            if (call.builtin == "gpu_set_ztestenable") {
                ++switches;
                continue;
            }
            // The framed box switches the depth test off and on itself.
            if (!fromFrame && switches < 3) continue;
            // The nine values are the built-in's arguments in order, from sprite index to alpha,
            // and fill Drawn's fields in that same order.
            if (call.builtin == "draw_sprite_ext" && call.values.size() == 9) {
                const auto& v = call.values;
                drawn.push_back(Drawn{false, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
            } else if (call.IsUniform() && call.handle == blend_ && call.values.size() == 4) {
                const auto& v = call.values;
                Drawn d;
                d.text = true;
                // The shader gets channels from 0 to 1, so each is scaled to 0 to 255, rounded to
                // undo float error, and packed. Channels 255, 130 and 206 give 255 + 130 * 256 +
                // 206 * 65536 = 13533951, which is kPink.
                d.colour = std::round(v[0] * 255) + std::round(v[1] * 255) * 256 + std::round(v[2] * 255) * 65536;
                d.alpha = v[3];
                drawn.push_back(d);
            }
        }
        return drawn;
    }

    static std::vector<std::string> Briefs(const std::vector<Drawn>& drawn)
    {
        std::vector<std::string> out;
        for (const Drawn& d : drawn) out.push_back(d.Brief());
        return out;
    }

    // Goes through Drawn::Brief, so expected and recorded sprites are formatted by the same code.
    static std::string Sprite(double index, double frame, double colour, double alpha)
    {
        Drawn d;
        d.sprite = index;
        d.frame = frame;
        d.colour = colour;
        d.alpha = alpha;
        return d.Brief();
    }
    static std::string Text(double colour, double alpha = 1)
    {
        Drawn d;
        d.text = true;
        d.colour = colour;
        d.alpha = alpha;
        return d.Brief();
    }

    // A sprite's bounding-box middle less its origin, at a scale.
    std::pair<double, double> Middle(double sprite, double s)
    {
        double mx = 0, my = 0;
        Run([&] {
            // The right and bottom edges are the last pixels inside the box, hence the added 1.
            // Left 2 and right 11 have their middle at 7; with the origin at 3 that is 4, and at
            // scale 2 it is 8.
            mx = ((sprite_get_bbox_left(sprite) + sprite_get_bbox_right(sprite) + Value(1)) / Value(2) -
                  sprite_get_xoffset(sprite))
                     .Real();
            my = ((sprite_get_bbox_top(sprite) + sprite_get_bbox_bottom(sprite) + Value(1)) / Value(2) -
                  sprite_get_yoffset(sprite))
                     .Real();
        });
        return {mx * s, my * s};
    }

    // Stays -1 until SetUp has asked the shader for the handle.
    int64_t blend_ = -1;
    // The sounds the last Draws saw started.
    std::vector<double> sounds_;

    // The behaviours, run in turn on the game the test started.
    void ThePageDrawsItsPartsInOrderWithTheSelectionPink();
    void TheBoxDrawsItsRowsCheckBoxAndPrompts();
    void TheGuiDrawShowsTheBoxOnlyInFramesWhoseStepRanItsHook();
    void TheSplatRestartsWithOneSoundAndSpringsAsTheModelDoesSteps();
};

const double kSplat = game::spr_menu_364.index, kArrows = game::spr_menu_009.index,
             kCheck = game::spr_stats_check.index;

// Draws the page once for each entry: 0 is the language row, 1 is yes and 2 is no. The whole order
// is compared first, and the places of the splat and the arrows after it.
void ConsentDrawTest::ThePageDrawsItsPartsInOrderWithTheSelectionPink()
{
    struct Case {
        int sel;
        std::vector<std::string> texts; // label, name, main text, yes, no
    };
    // One text in each row is pink: the language name, yes or no. The label and the main text stay
    // white whatever is selected.
    for (const Case& c : {Case{0, {Text(kWhite), Text(kPink), Text(kWhite), Text(kWhite), Text(kWhite)}},
                          Case{1, {Text(kWhite), Text(kWhite), Text(kWhite), Text(kPink), Text(kWhite)}},
                          Case{2, {Text(kWhite), Text(kWhite), Text(kWhite), Text(kWhite), Text(kPink)}}}) {
        SCOPED_TRACE(c.sel);
        Value layout;
        // The selection is set before the layout is taken, and the drawing below builds its own
        // layout under that same selection.
        Run([&] {
            stats_sel = c.sel;
            layout = game::stats_layout(false);
        });
        const std::vector<Drawn> drawn = Draws([] { game::stats_box_draw(game::stats_layout(false)); });
        // The splat's frame is picked afresh at a restart, so it is read from the first thing
        // drawn; shadow and splat must then share it. The empty check keeps drawn[0] from being
        // read before the comparison can report an empty list.
        const std::vector<std::string> want = {Sprite(kSplat, drawn.empty() ? 0 : drawn[0].frame, kGrey, 0.5),
                                               Sprite(kSplat, drawn.empty() ? 0 : drawn[0].frame, kWhite, 1),
                                               c.texts[0],
                                               c.texts[1],
                                               Sprite(kArrows, 0, kWhite, 1),
                                               Sprite(kArrows, 5, kWhite, 1),
                                               c.texts[2],
                                               c.texts[3],
                                               c.texts[4],
                                               Text(kLavender)};
        // Being fatal, this also guarantees that the entries up to drawn[5] read below exist.
        ASSERT_EQ(Briefs(drawn), want);
        const double b = layout[bs].get().Real();
        // The splat on the selected rectangle's middle (the language row's
        // band line), its shadow 2 x scale off.
        const Value r = layout[rect][c.sel];
        // A rectangle of 100, 40, 180, 60 has its middle at 140, 50; with a base scale of 2 the
        // shadow lies at 144, 54.
        const double sx = c.sel == 0 ? layout[cx].get().Real() : (r[0].get().Real() + r[2].get().Real()) / 2;
        const double sy = c.sel == 0 ? layout[ar_y].get().Real() : (r[1].get().Real() + r[3].get().Real()) / 2;
        EXPECT_EQ(drawn[1].x, sx);
        EXPECT_EQ(drawn[1].y, sy);
        EXPECT_EQ(drawn[0].x, sx + 2 * b);
        EXPECT_EQ(drawn[0].y, sy + 2 * b);
        // Each arrow's box middle at aw either side of the centre.
        const auto [ax, ay] = Middle(kArrows, b);
        // A sprite is drawn by its origin, so the origin-to-middle offset is added before
        // comparing. With the centre at 384 and aw at 50, the arrows' middles are at 334 and 434.
        const double centre = layout[cx].get().Real(), half = layout[aw].get().Real();
        EXPECT_EQ(drawn[4].x + ax, centre - half);
        EXPECT_EQ(drawn[5].x + ax, centre + half);
        EXPECT_EQ(drawn[4].y + ay, layout[ar_y].get().Real());
        EXPECT_EQ(drawn[4].xs, b);
    }
}

// Checks the settings menu's form of the question for an accepted, a refused and a missing answer,
// and for the pointer resting on the back prompt. A missing answer (-1) shows the same check box
// frame as a refusal.
void ConsentDrawTest::TheBoxDrawsItsRowsCheckBoxAndPrompts()
{
    // MoveMouseToGui below needs the mapping for the GUI size that SetUp chose.
    MeasureGui();
    struct Case {
        int sel;
        double consent;
        double check_frame;
        bool hover_back;
    };
    for (const Case& c : {Case{0, 1, 1, false}, Case{1, 0, 0, true}, Case{1, -1, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.sel) + " " + std::to_string(c.consent));
        Value layout, prompts;
        Run([&] {
            stats_sel = c.sel;
            stats_consent = c.consent;
            layout = game::stats_layout(true);
            prompts = game::stats_prompts(layout);
        });
        const Value back_box = prompts[1][box];
        // Without a hover the pointer goes to GUI point (1, 1), which also takes it off the back
        // prompt after the case that put it there.
        MoveMouseToGui(c.hover_back ? (back_box[0].get().Real() + back_box[2].get().Real()) / 2 : 1,
                       c.hover_back ? (back_box[1].get().Real() + back_box[3].get().Real()) / 2 : 1);
        // A moved pointer reaches the game two frames later, so the hover colour is not settled
        // before then.
        RunFrames(3);
        const std::vector<Drawn> drawn = Draws([] { game::stats_box_draw(game::stats_layout(true)); });
        // The expected list reads drawn[0] for the splat's frame, so this has to stop an empty
        // recording first.
        ASSERT_GE(drawn.size(), 2u);
        std::vector<std::string> want = {Sprite(kSplat, drawn[0].frame, kGrey, 0.5),
                                         Sprite(kSplat, drawn[0].frame, kWhite, 1),
                                         Text(c.sel == 0 ? kPink : kWhite),
                                         Sprite(kCheck, c.check_frame, kBlack, 0.5),
                                         Sprite(kCheck, c.check_frame, kWhite, 1),
                                         Text(c.sel == 1 ? kPink : kWhite)};
        // Each prompt is a shadow text and its text, followed by an icon with its own shadow when
        // it has one; an ic of -1 means there is none. A prompt therefore adds two or four
        // entries. The second prompt is the back one, the one that turns pink here.
        for (int i = 0; i < 2; ++i) {
            want.push_back(Text(kBlack, 0.5));
            want.push_back(Text(i == 1 && c.hover_back ? kPink : kWhite));
            const Value icon = prompts[i][ic];
            if (icon.Real() != -1) {
                want.push_back(Sprite(icon.Real(), 0, kGrey, 0.5));
                want.push_back(Sprite(icon.Real(), 0, kWhite, 1));
            }
        }
        want.push_back(Text(kLavender));
        ASSERT_EQ(Briefs(drawn), want);
        // The 16 x scale check box centred on the share text's middle, less
        // the font's correction (5 for the English font).
        const double s = layout[sc].get().Real();
        // Half of the 16 x scale box is 8 * s. With t_y 100, te_h 20 and s 2, the top is 100 + 10
        // - 10 - 16 = 84.
        const double top = layout[t_y].get().Real() + layout[te_h].get().Real() / 2 - 5 * s - 8 * s;
        EXPECT_EQ(drawn[4].x, layout[cb_x].get().Real());
        EXPECT_EQ(drawn[4].y, top);
        EXPECT_EQ(drawn[3].x, drawn[4].x + 2 * s);
        EXPECT_EQ(drawn[3].y, top + 2 * s);
        EXPECT_EQ(drawn[4].xs, s);
    }
}

// Follows the splat through its restarts: a new selection, a kick and a language change. No game
// frame runs in here; each call to Draws is one step of the spring, so the count of draws is what
// lines up with the model.
void ConsentDrawTest::TheSplatRestartsWithOneSoundAndSpringsAsTheModelDoesSteps()
{
    // With the kick off, the first restart has to come from the selection alone.
    Run([] {
        stats_sel = 1;
        stats_splat_kick = false;
    });
    const auto splats = [&](int frames, std::vector<Drawn>* out) {
        long played = 0;
        for (int i = 0; i < frames; ++i) {
            for (const Drawn& d : Draws([] { game::stats_box_draw(game::stats_layout(false)); })) {
                // Keeps the white splat and leaves out its grey shadow, so each draw adds one
                // entry to the list.
                if (!d.text && d.sprite == kSplat && d.colour == kWhite) out->push_back(d);
            }
            played += std::count(sounds_.begin(), sounds_.end(), double(game::snd_splat.index));
        }
        return played;
    };
    std::vector<Drawn> first, second, third, fourth;
    // These twelve draws and the three after them form one unbroken run of fifteen, which is
    // compared with the model further down.
    EXPECT_EQ(splats(12, &first), 1) << "a new selection";
    EXPECT_EQ(splats(3, &second), 0) << "the same selection";
    Run([] { stats_sel = 2; });
    EXPECT_EQ(splats(1, &third), 1) << "another entry";
    Run([] { stats_splat_kick = true; });
    EXPECT_EQ(splats(1, &fourth), 1) << "a kick on the same entry";
    // The draw uses the kick up; if it stayed set, the splat would restart at every draw.
    EXPECT_FALSE(Global(stats_splat_kick).Truth());
    Run([] {
        stats_sel = 0;
        Value data = saved;
        data[selected_lang] = "de"_s;
    });
    std::vector<Drawn> lang_first, lang_second;
    EXPECT_EQ(splats(1, &lang_first), 1) << "the language row";
    // The selection stays at 0, so the language is the one thing that differs from the draw
    // before.
    Run([] {
        Value data = saved;
        data[selected_lang] = "fr"_s;
    });
    EXPECT_EQ(splats(1, &lang_second), 1) << "another language on the same row";
    Run([] {
        Value data = saved;
        data[selected_lang] = "en"_s;
    });

    // Each restart turns the splat 90, 180 or 270 degrees further and picks
    // one of its three frames; between restarts both stay.
    const std::vector<const std::vector<Drawn>*> runs = {&first, &third, &fourth, &lang_first, &lang_second};
    for (size_t i = 1; i < runs.size(); ++i) {
        // Adding 360 keeps fmod's result from going negative: a turn from 270 to 90 gives 90 - 270
        // + 360 = 180.
        const double turn = std::fmod(runs[i]->front().angle - runs[i - 1]->back().angle + 360, 360);
        EXPECT_TRUE(turn == 90 || turn == 180 || turn == 270) << turn;
        EXPECT_GE(runs[i]->front().frame, 0);
        EXPECT_LE(runs[i]->front().frame, 2);
    }
    // A restart in the middle of a run would show up as a changed angle or frame.
    for (const Drawn& d : first) EXPECT_EQ(d.angle, first.front().angle);
    for (const Drawn& d : second) EXPECT_EQ(d.frame, first.front().frame);

    // Its size frame by frame, from the restart: the model's factor times
    // the page's base scale.
    double b = 0;
    Run([&] { b = Value(game::stats_layout(false)[bs]).Real(); });
    // Asks for fifteen factors, one for each of the 12 + 3 draws; changing those counts means
    // changing this number too.
    std::istringstream model(RunConsentModel({"splat", "15"}));
    std::vector<Drawn> all = first;
    all.insert(all.end(), second.begin(), second.end());
    for (size_t t = 0; t < all.size(); ++t) {
        // If the model's output runs out, k is 0 and the size comparison fails instead of reusing
        // the last factor.
        double k = 0;
        model >> k;
        // A factor of 1.2 at a base scale of 2 must give 2.4; the tolerance covers the model's
        // printed digits and the rounding of the product.
        EXPECT_NEAR(all[t].xs, k * b, 1e-9) << "frame " << t + 1;
        EXPECT_EQ(all[t].ys, all[t].xs);
    }
}

// Checks when the GUI draw shows the box, and that a transition is repeated on top of it while the
// box holds. The first plain drawing of the box sets the count that the later cases are measured
// against.
void ConsentDrawTest::TheGuiDrawShowsTheBoxOnlyInFramesWhoseStepRanItsHook()
{
    // Sets all three flags before every draw, because the draw clears the heartbeat and the next
    // case would otherwise start without it.
    const auto box_draws = [&](bool prompt_on, bool menu, bool hold) {
        Run([&] {
            stats_prompt_on = prompt_on;
            stats_menu = menu;
            stats_hold = hold;
        });
        // Recording from the frame on makes an empty list mean that not even the box's frame was
        // drawn.
        const std::vector<Drawn> drawn = Draws([] { game::stats_draw(); }, true);
        EXPECT_FALSE(Global(stats_prompt_on).Truth()) << "the heartbeat is cleared";
        return drawn;
    };
    // Neither half is enough alone: an open menu without the heartbeat draws nothing, and neither
    // does a heartbeat without an open menu.
    EXPECT_TRUE(box_draws(false, true, false).empty());
    EXPECT_TRUE(box_draws(true, false, false).empty());
    const std::vector<Drawn> shown = box_draws(true, true, false);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().Brief(), Text(kLavender));
    EXPECT_EQ(box_draws(true, true, true).size(), shown.size()) << "holding with no transition draws nothing more";

    // A transition without a sprite draws nothing in the room, and nothing
    // over the box either.
    Value t;
    Run([&] {
        // The room position 100, 60 is used again below to work out where the copy must appear on
        // the GUI.
        t = instance_create_depth(100, 60, 0, game::obj_slime_transition);
        t[sprite_index] = -1;
    });
    EXPECT_EQ(box_draws(true, true, true).size(), shown.size()) << "a transition with no sprite";

    // A transition in the room is drawn again over the box, through view
    // 0's camera, at alpha 0.9.
    double want_x = 0, want_y = 0, sx = 1, sy = 1;
    Run([&] {
        t[sprite_index] = game::spr_menu_364;
        t[image_index] = 2;
        t[image_xscale] = 2;
        t[image_yscale] = 3;
        t[image_angle] = 45;
        t[image_blend] = kPink;
        const Value cam = view_camera_of(0);
        // Room units become GUI units through the ratio of the two sizes. A 768 wide GUI over a
        // 384 wide view gives sx 2; with the view's left edge at 20, x becomes (100 - 20) * 2 =
        // 160.
        sx = (display_get_gui_width() / camera_get_view_width(cam)).Real();
        sy = (display_get_gui_height() / camera_get_view_height(cam)).Real();
        want_x = ((Value(100) - camera_get_view_x(cam)) * sx).Real();
        want_y = ((Value(60) - camera_get_view_y(cam)) * sy).Real();
    });
    const std::vector<Drawn> held = box_draws(true, true, true);
    // Exactly one more entry than the plain box: the transition is repeated once, and the box
    // itself is unchanged.
    ASSERT_EQ(held.size(), shown.size() + 1);
    // Last in the list means drawn on top of the box.
    const Drawn& over = held.back();
    EXPECT_EQ(over.Brief(), Sprite(kSplat, 2, kPink, 0.9));
    EXPECT_DOUBLE_EQ(over.x, want_x);
    EXPECT_DOUBLE_EQ(over.y, want_y);
    // The instance's own scales of 2 and 3 are multiplied by the GUI ratio, so the copy covers the
    // same part of the view; the angle needs no change.
    EXPECT_DOUBLE_EQ(over.xs, 2 * sx);
    EXPECT_DOUBLE_EQ(over.ys, 3 * sy);
    EXPECT_EQ(over.angle, 45);
    // Leaves the menu closed, so a later GUI draw on this game does not show the box.
    Run([] { stats_menu = false; });
}

TEST_F(ConsentDrawTest, BothFormsDrawInOrderAndTheBoxOnlyWhenItsHookRan)
{
    {
        SCOPED_TRACE("ThePageDrawsItsPartsInOrderWithTheSelectionPink");
        ThePageDrawsItsPartsInOrderWithTheSelectionPink();
    }
    // A fatal assertion ends just the function it is in, so the test has to check for it here
    // before going on with a game in an unknown state.
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("TheBoxDrawsItsRowsCheckBoxAndPrompts");
        TheBoxDrawsItsRowsCheckBoxAndPrompts();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("TheGuiDrawShowsTheBoxOnlyInFramesWhoseStepRanItsHook");
        TheGuiDrawShowsTheBoxOnlyInFramesWhoseStepRanItsHook();
    }
}

// A test of its own, so SetUp boots a fresh game in which no other behaviour has drawn the splat;
// the count of restarts depends on that.
TEST_F(ConsentDrawTest, TheSplatRestartsWithOneSoundAndSpringsAsTheModelDoes)
{
    TheSplatRestartsWithOneSoundAndSpringsAsTheModelDoesSteps();
}

} // namespace draw_test

} // namespace consent_test
