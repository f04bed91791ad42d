// The menus' text drawing on the sample game: the text effects frame by
// frame against a python3 model (splat scale, restarts and their sound,
// the blink), the guards and the effect layer; the two layer scripts seen
// through a recording stand-in of the draw built-ins (order, each record
// drawn once, a stale record dropped, the shadow's lag); the icon sprites
// centred by their bounding boxes; and the pointer tests and the prompt
// row as one table against the model.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/game/ui/menus/draw/MenuDrawGame.h"

namespace menu_draw_test {

namespace {

using namespace kit;
using namespace game::menu_draw;
using game_test::ShaderRecorder;

Builtin layer_get_script_begin{"layer_get_script_begin"}, layer_get_all_elements{"layer_get_all_elements"},
    layer_sprite_get_alpha{"layer_sprite_get_alpha"}, layer_sequence_destroy{"layer_sequence_destroy"},
    layer_sequence_create{"layer_sequence_create"}, layer_create_b{"layer_create"},
    layer_destroy{"layer_destroy"}, instance_create_depth{"instance_create_depth"},
    game_set_speed{"game_set_speed"}, string_length{"string_length"}, string_copy{"string_copy"};
Var __matrix_x{"__matrix_x"}, __matrix_y{"__matrix_y"};

const std::vector<Row> kRows = {
    {"seqid_row_a", "row_alpha", -40, -30},
    {"seqid_row_b", "row_beta", 0, 0},
    {"seqid_row_c", "row_gamma", 40, 30},
};

double Real(const Value& v)
{
    return v.Real();
}

// The labels of the stand-in rows: their keys, so the texts are known.
void UseKeysAsLabels()
{
    const Value labels = menu_labels;
    const Value tokens = menu_text_tokens;
    for (int32_t i = 0; i < tokens.ArrayLength(); ++i) labels[i] = Value(tokens[i]);
}

std::string Text(const Value& v)
{
    return v.Text();
}

} // namespace

class MenuDrawTest : public MenuDrawGame {};

// ---- text effects ------------------------------------------------------------------------

// Frame by frame over row changes, focus gained and lost, and a change of
// row with focus gained in the same frame: the splat restarts (turning by
// 90, 180 or 270 degrees, a new frame, 8 new bits) exactly when the model
// says, its sound plays only with a change of row, its scale follows the
// spring, and the selected row blinks by current_time while focused.
TEST_F(MenuDrawTest, EffectsFollowTheModelFrameByFrame)
{
    ASSERT_TRUE(Stage());
    MakeMenu(kRows);
    ASSERT_EQ(OnMenu([] { UseKeysAsLabels(); }), "");

    struct Call {
        const char* sel;
        bool focus;
    };
    std::vector<Call> plan;
    for (int i = 0; i < 18; ++i) plan.push_back({"seqid_row_a", false});
    for (int i = 0; i < 4; ++i) plan.push_back({"seqid_row_b", false});
    for (int i = 0; i < 18; ++i) plan.push_back({"seqid_row_b", true});
    for (int i = 0; i < 3; ++i) plan.push_back({"seqid_row_b", false});
    for (int i = 0; i < 3; ++i) plan.push_back({"seqid_row_a", true});

    struct Seen {
        double now, ang, fr, bits, scale, colour, sx, sy, t;
        size_t sounds;
        std::string selStr, otherStr;
        double selSh, otherSh, otherColour;
        bool sameParts;
    };
    std::vector<Seen> seen;
    std::vector<std::string> modelArgs;
    for (const Call& c : plan) {
        ASSERT_TRUE(RunFrames(1));
        ShaderRecorder sounds({"audio_play_sound", "audio_play_sound_on"});
        Seen s{};
        ASSERT_EQ(OnMenu([&] {
                      s.now = Value(current_time).Real();
                      game::seq_menu_fx(Value::String(c.sel), c.focus);
                      s.ang = Real(splat_ang);
                      s.fr = Real(splat_fr);
                      s.t = Real(splat_t);
                      s.bits = Value(menu_parts).ArrayLength();
                      const Value d = seq_menu_draw;
                      const Value sp = d[splat];
                      s.scale = Real(sp[game::menu_draw::s]);
                      s.sx = Real(sp[x]);
                      s.sy = Real(sp[y]);
                      s.sameParts = Value(d[parts]) == Value(menu_parts);
                      const Value list = d[items];
                      ASSERT_EQ(list.ArrayLength(), 3);
                      const int sel = std::string(c.sel) == "seqid_row_a" ? 0 : 1;
                      const Value si = list[sel], oi = list[2];
                      s.colour = Real(si[col]);
                      s.selStr = Text(si[str]);
                      s.selSh = Real(si[sh]);
                      s.otherStr = Text(oi[str]);
                      s.otherSh = Real(oi[sh]);
                      s.otherColour = Real(oi[col]);
                  }),
                  "");
        s.sounds = sounds.Calls().size();
        seen.push_back(s);
        modelArgs.push_back(std::string(c.sel) + "," + (c.focus ? "1" : "0") + "," + Num(s.now));
    }

    std::vector<std::string> args = {"fx"};
    args.insert(args.end(), modelArgs.begin(), modelArgs.end());
    const auto model = Rows(RunDrawModel(args));
    ASSERT_EQ(model.size(), plan.size());
    double ang = 0, bits = 0;
    int restarts = 0, blinkWhite = 0, blinkPink = 0;
    for (size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1));
        const Seen& s = seen[i];
        const bool restart = model[i][0] == 1;
        EXPECT_EQ(s.sounds, static_cast<size_t>(model[i][1])) << "the splat sound";
        EXPECT_EQ(s.t, model[i][2]);
        EXPECT_NEAR(s.scale, model[i][3], 1e-12);
        EXPECT_EQ(s.colour, model[i][4]);
        if (plan[i].focus) (s.colour == kWhite ? blinkWhite : blinkPink)++;
        const double turn = std::fmod(s.ang - ang + 360, 360);
        if (restart) {
            ++restarts;
            EXPECT_TRUE(turn == 90 || turn == 180 || turn == 270) << turn;
            EXPECT_TRUE(s.fr == 0 || s.fr == 1 || s.fr == 2) << s.fr;
            // Eight new bits; the older ones age first, some of them out.
            EXPECT_GE(s.bits, 8);
            EXPECT_LE(s.bits, bits + 8);
        } else {
            EXPECT_EQ(turn, 0);
            EXPECT_LE(s.bits, bits);
        }
        ang = s.ang;
        bits = s.bits;
        // The splat sits 8 pixels under the selected row's anchor.
        const Row& r = std::string(plan[i].sel) == "seqid_row_a" ? kRows[0] : kRows[1];
        EXPECT_EQ(s.sx, kSeqX + r.posx);
        EXPECT_EQ(s.sy, kSeqY + r.posy + 8);
        EXPECT_TRUE(s.sameParts) << "the record shares the menu's bit array";
        // The selected row waves with a deeper shadow; the others do not.
        const std::string tag = Text(Tag()) + "[fa_center][fa_top]";
        EXPECT_EQ(s.selStr, tag + "[wave]" + r.token);
        EXPECT_EQ(s.selSh, 4);
        EXPECT_EQ(s.otherStr, tag + "row_gamma");
        EXPECT_EQ(s.otherSh, 2);
        EXPECT_EQ(s.otherColour, kWhite);
    }
    // First call, row change, focus gained, change with focus: four restarts.
    EXPECT_EQ(restarts, 4);
    EXPECT_GT(blinkWhite, 0) << "the focused row blinks white";
    EXPECT_GT(blinkPink, 0) << "and pink";

    // The splat's spring as the Part lists it.
    EXPECT_EQ(RunDrawModel({"scales", "15"}),
              "0.2000 0.4000 0.6000 0.8000 1.5000 1.1680 0.8385 0.7993 0.9537 1.0791 1.0785 1.0094 0.9632 0.9701 "
              "1.0001\n");
}

} // namespace menu_draw_test
