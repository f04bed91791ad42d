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
    game_set_speed{"game_set_speed"}, string_lower{"string_lower"}, array_pop{"array_pop"};
Var __matrix_x{"__matrix_x"}, __matrix_y{"__matrix_y"};

const std::vector<Row> kRows = {
    {"seqid_row_a", "Row_Alpha", -40, -30},
    {"seqid_row_b", "Row_Beta", 0, 0},
    {"seqid_row_c", "Row_Gamma", 40, 30},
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
        EXPECT_EQ(s.otherStr, tag + "Row_Gamma");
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


// The effect layer is made once, one depth above the menu's layer, drawn by
// seq_menu_fx_draw through an invisible sprite; a later menu on a layer of
// another depth reuses it, and the later of two menus in a frame wins. A
// menu whose layer or element is gone changes nothing. Rows that are not
// the selection, and a selection that is no row.
TEST_F(MenuDrawTest, EffectLayerGuardsAndSelections)
{
    ASSERT_TRUE(Stage());
    MakeMenu(kRows, 0);
    ASSERT_EQ(OnMenu([] {
                  UseKeysAsLabels();
                  game::seq_menu_fx("seqid_row_b"_s, false);
                  EXPECT_EQ(Real(seq_layer), Real(Value(game::QV)[pause_menu_layer]));
              }),
              "");
    Value fx_layer;
    OnManager([&] {
        fx_layer = layer_get_id("seq_fx_txt"_s);
        ASSERT_NE(Real(fx_layer), -1);
        EXPECT_EQ(Real(layer_get_depth(fx_layer)), kSeqDepth - 1);
        EXPECT_EQ(Real(layer_get_script_begin(fx_layer)), Real(Value(game::seq_menu_fx_draw)));
        const Value elements = layer_get_all_elements(fx_layer);
        ASSERT_EQ(elements.ArrayLength(), 1);
        EXPECT_EQ(Real(layer_sprite_get_alpha(elements[0])), 0);
    });

    // A second menu on a deeper layer: the same effect layer, unmoved; its
    // record replaces the first menu's.
    OnManager([&] {
        const Value other = layer_create_b(kSeqDepth + 20, "menu_draw_test_other"_s);
        pause_menu_layer = other;
    });
    MakeMenu({{"seqid_row_b", "Row_Beta", 5, 6}}, 1);
    ASSERT_EQ(OnMenu([] {
                  elementID = layer_sequence_create(Value(game::QV)[pause_menu_layer], 10, 20, game::seq_pause_first_page);
                  UseKeysAsLabels();
              },
                     1),
              "");
    ASSERT_EQ(OnMenu([] { game::seq_menu_fx("seqid_row_a"_s, false); }, 0), "") << "the first menu's layer is gone";
    Value second_el;
    ASSERT_EQ(OnMenu([&] {
                  second_el = elementID;
                  game::seq_menu_fx("seqid_row_b"_s, false);
              },
                     1),
              "");
    OnManager([&] {
        EXPECT_EQ(Real(layer_get_id("seq_fx_txt"_s)), Real(fx_layer));
        EXPECT_EQ(Real(layer_get_depth(fx_layer)), kSeqDepth - 1);
        EXPECT_EQ(Real(Value(seq_menu_draw)[el]), Real(second_el));
        EXPECT_EQ(Real(Value(Value(seq_menu_draw)[splat])[x]), 10 + 5);
        EXPECT_EQ(Real(Value(Value(seq_menu_draw)[splat])[y]), 20 + 6 + 8);
    });

    // Guards: with the pause-menu layer unset, or the element destroyed,
    // the call changes neither the menu's state nor the published record.
    for (int gone = 0; gone < 2; ++gone) {
        SCOPED_TRACE(gone == 0 ? "no pause-menu layer" : "element destroyed");
        Value before;
        double t0 = 0;
        OnManager([&] {
            before = seq_menu_draw;
            if (gone == 0) {
                pause_menu_layer = -1;
            } else {
                pause_menu_layer = layer_get_id("menu_draw_test_other"_s);
                layer_sequence_destroy(second_el);
            }
        });
        ASSERT_EQ(OnMenu([&] {
                      t0 = Real(splat_t);
                      game::seq_menu_fx("seqid_row_b"_s, true);
                      EXPECT_EQ(Real(splat_t), t0);
                      EXPECT_FALSE(Value(fx_focus).Truth());
                  },
                         1),
                  "");
        OnManager([&] { EXPECT_TRUE(Value(seq_menu_draw) == before); });
    }

    // No rows: no items, the splat still on the selected track. A selection
    // that is a track but no row: every row plain white.
    OnManager([&] { pause_menu_layer = MenuLayer(); });
    ASSERT_EQ(OnMenu([] {
                  const Value keep = menu_text_names;
                  menu_text_names = Array();
                  game::seq_menu_fx("seqid_row_c"_s, false);
                  const Value d = seq_menu_draw;
                  EXPECT_EQ(Value(d[items]).ArrayLength(), 0);
                  EXPECT_EQ(Real(Value(d[splat])[x]), kSeqX + 40);
                  menu_text_names = keep;
                  array_pop(menu_text_names);
                  game::seq_menu_fx("seqid_row_c"_s, false);
                  const Value list = Value(seq_menu_draw)[items];
                  ASSERT_EQ(list.ArrayLength(), 2);
                  for (int32_t i = 0; i < 2; ++i) {
                      EXPECT_EQ(Real(Value(list[i])[col]), kWhite);
                      EXPECT_EQ(Real(Value(list[i])[sh]), 2);
                  }
                  EXPECT_EQ(Real(Value(Value(seq_menu_draw)[splat])[y]), kSeqY + 30 + 8);
              }),
              "");
}

// The labels come from the lookup of each row's key; each row's frame is
// sized to its label and the sequence's own text of the row is blanked.
TEST_F(MenuDrawTest, LabelsSizeTheRowsAndBlankTheirTexts)
{
    ASSERT_TRUE(Stage());
    MakeMenu(kRows);
    // A stand-in lookup whose answers the test knows: the key in lower case.
    OnManager([] { seq_menu_lookup = Value(string_lower.id()); });
    ASSERT_EQ(OnMenu([] {
                  game::seq_menu_fx_labels();
                  const Value labels = menu_labels;
                  ASSERT_EQ(labels.ArrayLength(), 3);
                  for (int32_t i = 0; i < 3; ++i) {
                      SCOPED_TRACE(i);
                      const Value label = labels[i];
                      EXPECT_EQ(Text(label), Text(string_lower(Value::String(kRows[i].token))));
                      const Value t = variable_struct_get(self, Value::String(kRows[i].name));
                      const double w = Real(game::string_width_dozadovi(label));
                      EXPECT_GT(w, 0);
                      EXPECT_EQ(Real(t[frameSizeX]), w / 2);
                      EXPECT_EQ(Real(t[xorigin]), w / 4);
                      const Value key = Value(Value(t[track])[keyframes])[0];
                      EXPECT_EQ(Text(Value(Value(key[channels])[0])[text]), "");
                  }
              }),
              "");
}

} // namespace menu_draw_test
