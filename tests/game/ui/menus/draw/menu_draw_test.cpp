// The menus' text drawing on the sample game: the text effects frame by
// frame against a python3 model (splat scale, restarts and their sound,
// the blink), the guards and the effect layer; the two layer scripts seen
// through a recording stand-in of the draw built-ins (order, each record
// drawn once, a stale record dropped, the shadow's lag); the icon sprites
// centred by their bounding boxes; and the pointer tests and the prompt
// row as one table against the model.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/input/InputConstants.h"
#include "game/ui/MenuNames.h"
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
    layer_sequence_create{"layer_sequence_create"}, layer_sequence_pause{"layer_sequence_pause"},
    layer_create_b{"layer_create"},
    layer_destroy{"layer_destroy"}, instance_create_depth{"instance_create_depth"},
    game_set_speed{"game_set_speed"}, array_pop{"array_pop"},
    variable_struct_remove{"variable_struct_remove"}, instance_destroy{"instance_destroy"};
Var __matrix_x{"__matrix_x"}, __matrix_y{"__matrix_y"}, seqid_row_a{"seqid_row_a"}, seqid_row_b{"seqid_row_b"};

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


// The draw calls one layer script made: from its depth test switched off to
// switched back on. The title room's own text widgets switch it too, but
// draw no sprites, and every record here has at least one.
struct DrawPass {
    std::vector<ShaderRecorder::Call> calls;
};

std::vector<DrawPass> Passes(const std::vector<ShaderRecorder::Call>& calls)
{
    std::vector<DrawPass> passes;
    bool open = false;
    for (const auto& c : calls) {
        if (c.builtin == "gpu_set_ztestenable") {
            if (c.values.at(0) == 0) {
                open = true;
                passes.emplace_back();
            } else {
                open = false;
            }
            continue;
        }
        if (open) passes.back().calls.push_back(c);
    }
    std::vector<DrawPass> menus;
    for (DrawPass& p : passes) {
        for (const auto& c : p.calls) {
            if (c.builtin != "draw_sprite_ext") continue;
            menus.push_back(std::move(p));
            break;
        }
    }
    return menus;
}

const std::vector<std::string> kDrawBuiltins = {"draw_sprite_ext", "gpu_set_ztestenable", "shader_set",
                                                "shader_set_uniform_f"};

// One text as a pass drew it: the clock and the blend colour it sent.
struct TextDraw {
    double time;
    std::vector<double> blend;
};

// A pass's texts (each a shader_set, then its clock and blend uniforms) and
// its sprite draws, in order.
void Split(const DrawPass& pass, std::vector<TextDraw>* texts, std::vector<std::vector<double>>* sprites,
           std::vector<std::string>* order)
{
    for (size_t i = 0; i < pass.calls.size(); ++i) {
        const auto& c = pass.calls[i];
        if (c.builtin == "shader_set") {
            EXPECT_TRUE(i + 2 < pass.calls.size() && pass.calls[i + 1].IsUniform() && pass.calls[i + 2].IsUniform());
            if (i + 2 >= pass.calls.size()) return;
            texts->push_back({pass.calls[i + 1].values.at(0), pass.calls[i + 2].values});
            order->push_back("text");
        } else if (c.builtin == "draw_sprite_ext") {
            sprites->push_back(c.values);
            order->push_back("sprite");
        }
    }
}

std::vector<double> BlendOf(double colour, double alpha)
{
    const auto c = static_cast<uint32_t>(colour);
    return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, alpha};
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
        modelArgs.push_back(std::string(c.sel) + "," + (c.focus ? "1" : "0") + "," + ShownNumber(s.now));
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

    // The model's spring, frame by frame after a restart, to four places.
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
                  layer_sequence_pause(elementID);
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

// The labels come from the lookup of each row's key (a key the language
// lacks shows itself); each row's frame is sized to its label and the
// sequence's own text of the row is blanked.
TEST_F(MenuDrawTest, LabelsSizeTheRowsAndBlankTheirTexts)
{
    ASSERT_TRUE(Stage());
    std::vector<Row> rows = kRows;
    rows[1].token = "ui.choose_settings_token";
    MakeMenu(rows);
    ASSERT_EQ(OnMenu([&] {
                  game::seq_menu_fx_labels();
                  const Value labels = menu_labels;
                  ASSERT_EQ(labels.ArrayLength(), 3);
                  for (int32_t i = 0; i < 3; ++i) {
                      SCOPED_TRACE(i);
                      const Value label = labels[i];
                      const Value expected = i == 1 ? game::ui::menu::MenuLabelText("choose_settings_token"_s)
                                                    : Value::String(rows[i].token);
                      EXPECT_EQ(Text(label), Text(expected));
                      const Value t = variable_struct_get(self, Value::String(rows[i].name));
                      const double w = Real(game::string_width_dozadovi(label));
                      EXPECT_GT(w, 0);
                      EXPECT_EQ(Real(t[frameSizeX]), w / 2);
                      EXPECT_EQ(Real(t[xorigin]), w / 4);
                      const Value key = Value(Value(t[track])[keyframes])[0];
                      EXPECT_EQ(Text(Value(Value(key[channels])[0])[text]), "");
                  }
                  EXPECT_NE(Text(labels[1]), "ui.choose_settings_token");
              }),
              "");
}

// ---- the layer scripts -------------------------------------------------------------------

// A published record as the effect layer draws it in one frame: the bits,
// the splat's shadow and the splat, each text's shadow (black, half alpha,
// its clock 8 frames' worth of the last frame behind) then the text, an item
// appended after publishing too, then the small sprites; once, in the
// ordinary Draw event only. Then a stale record is dropped undrawn.
TEST_F(MenuDrawTest, EffectLayerDrawsTheRecordInOrderOnce)
{
    ASSERT_TRUE(Stage());
    MakeMenu(kRows);
    ASSERT_EQ(OnMenu([] {
                  UseKeysAsLabels();
                  game::seq_menu_fx("seqid_row_b"_s, false);
                  const Value d = seq_menu_draw;
                  array_push(d[items], Struct({{str, Tag() + "Late"_s}, {x, 30}, {y, 40}, {col, 255}, {sh, 3}}));
                  d[sprs] = Array(Struct({{spr, game::spr_control_icon_700}, {fr, 0}, {x, 50}, {y, 60}, {s, 1}}));
              }),
              "");
    Value d;
    OnManager([&] {
        d = seq_menu_draw;
        // Called outside a Draw event, the script draws nothing.
        ShaderRecorder outside(kDrawBuiltins);
        game::seq_menu_fx_draw();
        game::seq_game_menu_draw_text();
        EXPECT_TRUE(outside.Calls().empty());
    });

    ShaderRecorder recorder(kDrawBuiltins);
    ASSERT_TRUE(RunFrames(1));
    double dt = 0;
    OnManager([&] { dt = Value(delta_time).Real(); });
    const auto passes = Passes(recorder.Calls());
    ASSERT_EQ(passes.size(), 1u) << "one record, drawn once";
    for (const auto& c : passes[0].calls) {
        EXPECT_EQ(c.eventType, 8);
        EXPECT_EQ(c.eventNumber, 0);
    }
    std::vector<TextDraw> texts;
    std::vector<std::vector<double>> sprites;
    std::vector<std::string> order;
    Split(passes[0], &texts, &sprites, &order);

    // 8 bits (shadow and body each), the splat twice, 4 texts twice, the icon twice.
    ASSERT_EQ(sprites.size(), 16u + 2 + 2);
    ASSERT_EQ(texts.size(), 8u);
    std::vector<std::string> expected(18, "sprite");
    expected.insert(expected.end(), 8, "text");
    expected.insert(expected.end(), 2, "sprite");
    EXPECT_EQ(order, expected);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sprites[2 * i][7], 0) << "bit shadow " << i;
        EXPECT_EQ(sprites[2 * i + 1][7], kWhite) << "bit " << i;
    }
    double sx = 0, sy = 0, ss = 0, sa = 0, sf = 0;
    OnManager([&] {
        const Value sp = d[splat];
        sx = Real(sp[x]), sy = Real(sp[y]), ss = Real(sp[s]), sa = Real(sp[ang]), sf = Real(sp[fr]);
    });
    const std::vector<double> splatShadow = {sf, sx + 2, sy + 2, ss, ss, sa, kShadowGrey, 0.5};
    const std::vector<double> splatBody = {sf, sx, sy, ss, ss, sa, kWhite, 1};
    EXPECT_EQ(std::vector<double>(sprites[16].begin() + 1, sprites[16].end()), splatShadow);
    EXPECT_EQ(std::vector<double>(sprites[17].begin() + 1, sprites[17].end()), splatBody);

    const double lag = 8 * dt / 16666;
    EXPECT_NEAR(lag, 8, 0.001);
    const double colours[] = {kWhite, kPink, kWhite, 255};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        EXPECT_NEAR(texts[2 * i].time, texts[2 * i + 1].time - lag, 1e-9) << "the shadow's clock lags";
        EXPECT_EQ(texts[2 * i].blend, BlendOf(0, 0.5));
        const auto body = BlendOf(colours[i], 1);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(texts[2 * i + 1].blend.at(k), body[k], 1e-6);
    }
    // Where the last text and its shadow went: the shadow offset by its sh.
    OnManager([&] {
        const Value late = Tag() + "Late"_s;
        EXPECT_EQ(Real(game::dozadovi(late)[__matrix_x]), 30);
        EXPECT_EQ(Real(game::dozadovi(late)[__matrix_y]), 40);
        EXPECT_EQ(Real(game::dozadovi(late, "sh"_s)[__matrix_x]), 33);
        EXPECT_EQ(Real(game::dozadovi(late, "sh"_s)[__matrix_y]), 43);
    });
    // The icon: shadow 2 pixels lower right, grey and half transparent.
    EXPECT_EQ(sprites[18][7], kShadowGrey);
    EXPECT_EQ(sprites[18][8], 0.5);
    EXPECT_EQ(sprites[18][2], sprites[19][2] + 2);
    EXPECT_EQ(sprites[18][3], sprites[19][3] + 2);
    EXPECT_EQ(sprites[19][7], kWhite);

    // The menu's sequence goes: the next Draw drops the record, drawing nothing.
    OnManager([&] { layer_sequence_destroy(Element()); });
    recorder.Calls().clear();
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Passes(recorder.Calls()).empty());
    OnManager([&] { EXPECT_TRUE(Value(seq_menu_draw).IsUndefined()); });
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Passes(recorder.Calls()).empty());
}

// With the settings menu's text layer beside the effect layer, a record
// with a splat is drawn by the effect layer only and one without by the
// text layer only, without bits or splat; a stale splat-less record is
// dropped by the text layer. At 30 frames a second the shadow lags 16.
TEST_F(MenuDrawTest, EachRecordKindHasOneLayerAndTheLagFollowsTheFrame)
{
    ASSERT_TRUE(Stage());
    MakeMenu(kRows);
    OnManager([&] {
        const Value text_layer = layer_create_b(kSeqDepth - 5, "menu_draw_test_text"_s);
        layer_script_begin(text_layer, game::seq_game_menu_draw_text);
        layer_sprite_alpha(layer_sprite_create(text_layer, 0, 0, game::spr_solid), 0);
    });
    const auto publish = [&](bool with_splat) {
        ASSERT_EQ(OnMenu([&] {
                      UseKeysAsLabels();
                      game::seq_menu_fx("seqid_row_a"_s, false);
                      const Value rec = seq_menu_draw;
                      rec[sprs] = Array(Struct({{spr, game::spr_control_icon_700}, {fr, 0}, {x, 5}, {y, 6}, {s, 1}}));
                      if (!with_splat) variable_struct_remove(rec, "splat"_s);
                  }),
                  "");
    };
    ShaderRecorder recorder(kDrawBuiltins);
    for (const bool with_splat : {true, false}) {
        SCOPED_TRACE(with_splat ? "with a splat" : "without a splat");
        publish(with_splat);
        recorder.Calls().clear();
        ASSERT_TRUE(RunFrames(1));
        const auto passes = Passes(recorder.Calls());
        ASSERT_EQ(passes.size(), 1u);
        std::vector<TextDraw> texts;
        std::vector<std::vector<double>> sprites;
        std::vector<std::string> order;
        Split(passes[0], &texts, &sprites, &order);
        EXPECT_EQ(texts.size(), 6u);
        // Without a splat: only the icon; with one, bits and splat before it.
        EXPECT_EQ(sprites.size(), with_splat ? 16u + 2 + 2 : 2u);
    }
    // The splat-less record goes stale: the text layer drops it.
    OnManager([&] { layer_sequence_destroy(Element()); });
    recorder.Calls().clear();
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Passes(recorder.Calls()).empty());
    OnManager([&] { EXPECT_TRUE(Value(seq_menu_draw).IsUndefined()); });

    // Half the frame rate, twice the lag.
    OnManager([&] {
        game_set_speed(30, 0);
        const Value fresh = layer_sequence_create(MenuLayer(), kSeqX, kSeqY, game::seq_pause_first_page);
        layer_sequence_pause(fresh);
        Menu()[elementID] = fresh;
    });
    ASSERT_TRUE(RunFrames(2));
    publish(true);
    recorder.Calls().clear();
    ASSERT_TRUE(RunFrames(1));
    double dt = 0;
    OnManager([&] { dt = Value(delta_time).Real(); });
    EXPECT_NEAR(dt, 33333, 1);
    const auto passes = Passes(recorder.Calls());
    ASSERT_EQ(passes.size(), 1u);
    std::vector<TextDraw> texts;
    std::vector<std::vector<double>> sprites;
    std::vector<std::string> order;
    Split(passes[0], &texts, &sprites, &order);
    ASSERT_EQ(texts.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(texts[2 * i + 1].time - texts[2 * i].time, 8 * dt / 16666, 1e-9);
        EXPECT_NEAR(texts[2 * i + 1].time - texts[2 * i].time, 16, 0.01);
    }
    OnManager([] { game_set_speed(60, 0); });
}

// ---- icon sprites ------------------------------------------------------------------------

// Capturing icons: every existing instance is hidden; only a real glyph
// (not the placeholder, not a missing sprite) becomes an item at its
// bounding box's middle. Drawn, each item's bounding-box middle lands on its
// position whatever the sprite's origin and the scale, the shadow 2 pixels
// lower right; items whose sprite is gone are skipped, and a record without
// a list draws nothing.
TEST_F(MenuDrawTest, IconsAreCapturedAndDrawnByTheirBoundingBoxes)
{
    ASSERT_TRUE(Stage());
    struct Case {
        const char* what;
        double sprite; // -1: none; -2: the placeholder
        bool yields;
    };
    OnManager([&] {
        const double centred = Real(Value(game::spr_control_icon_700));
        const double corner = Real(Value(game::spr_deadzone));
        ASSERT_NE(Real(sprite_get_xoffset(game::spr_control_icon_700)), 0);
        ASSERT_EQ(Real(sprite_get_xoffset(game::spr_deadzone)), 0);
        const Case cases[] = {
            {"centre origin", centred, true},
            {"corner origin", corner, true},
            {"no glyph", -1, false},
            {"the placeholder", Real(Value(game::spr_solid)), false},
        };
        const Value list = Array();
        std::vector<Value> made;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const Value inst = instance_create_depth(100, 50, 0, game::obj_placeholder_281);
            inst[sprite_index] = c.sprite;
            inst[image_index] = 0;
            const int32_t before = list.ArrayLength();
            game::seq_menu_icon_spr(inst, list);
            EXPECT_FALSE(Value(inst[visible]).Truth()) << "hidden";
            EXPECT_EQ(list.ArrayLength(), before + (c.yields ? 1 : 0));
            made.push_back(inst);
        }
        // A destroyed instance and an unset id are skipped.
        instance_destroy(made[0]);
        game::seq_menu_icon_spr(made[0], list);
        game::seq_menu_icon_spr(undefined, list);
        ASSERT_EQ(list.ArrayLength(), 2);
        for (int32_t i = 0; i < 2; ++i) {
            const Value item = list[i];
            const Value sp = item[spr];
            EXPECT_EQ(Real(sp), i == 0 ? centred : corner);
            EXPECT_EQ(Real(item[s]), 1);
            EXPECT_EQ(Real(item[x]), 100 + Real(sprite_get_bbox_left(sp) + sprite_get_bbox_right(sp) + 1) / 2);
            EXPECT_EQ(Real(item[y]), 50 + Real(sprite_get_bbox_top(sp) + sprite_get_bbox_bottom(sp) + 1) / 2);
        }
        // Twice the size about the same middle; and a sprite that is gone.
        array_push(list, Struct({{spr, game::spr_control_icon_700}, {fr, 0}, {x, 70}, {y, 80}, {s, 2}}));
        array_push(list, Struct({{spr, 987654}, {fr, 0}, {x, 0}, {y, 0}, {s, 1}}));

        ShaderRecorder recorder({"draw_sprite_ext"});
        game::seq_menu_sprs_draw(Struct({{sprs, list}}));
        game::seq_menu_sprs_draw(Struct({{sprs, Array()}}));
        game::seq_menu_sprs_draw(Struct({{items, Array()}}));
        const auto& calls = recorder.Calls();
        ASSERT_EQ(calls.size(), 6u);
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Value item = list[i];
            const Value sp = item[spr];
            const double k = Real(item[s]);
            const auto& shadowCall = calls[2 * i].values;
            const auto& body = calls[2 * i + 1].values;
            // The drawn bounding box's middle, from where the origin went.
            const double mx = body[2] + (Real(sprite_get_bbox_left(sp) + sprite_get_bbox_right(sp) + 1) / 2 -
                                         Real(sprite_get_xoffset(sp))) *
                                            k;
            const double my = body[3] + (Real(sprite_get_bbox_top(sp) + sprite_get_bbox_bottom(sp) + 1) / 2 -
                                         Real(sprite_get_yoffset(sp))) *
                                            k;
            EXPECT_EQ(mx, Real(item[x]));
            EXPECT_EQ(my, Real(item[y]));
            EXPECT_EQ(body[4], k);
            EXPECT_EQ(body[5], k);
            EXPECT_EQ(body[6], 0);
            EXPECT_EQ(body[7], kWhite);
            EXPECT_EQ(body[8], 1);
            EXPECT_EQ(shadowCall[2], body[2] + 2);
            EXPECT_EQ(shadowCall[3], body[3] + 2);
            EXPECT_EQ(shadowCall[7], kShadowGrey);
            EXPECT_EQ(shadowCall[8], 0.5);
        }
        // Captured at one place, both origins draw their boxes' middles
        // where the items say: the corner one's image where the instance is.
        EXPECT_EQ(calls[3].values[2], 100);
        EXPECT_EQ(calls[3].values[3], 50);
    });
}


// ---- pointer tests and the prompt row ----------------------------------------------------

// A menu with two rows and the two prompts, their icon instances on the
// prompt tracks' icon tracks.
class MenuPromptTest : public MenuDrawTest {
protected:
    void MakePromptMenu()
    {
        MakeMenu({{"seqid_row_a", "Row_Alpha", 0, 0, 20},
                  {"seqid_row_b", "Row_Beta", 0, 0, 40},
                  {"seqid_keybinds_accept", "Accept_Label", 0, 0, 18},
                  {"seqid_keybinds_cancel", "Back", 0, 0, 22}});
        ASSERT_EQ(OnMenu([] {
                      UseKeysAsLabels();
                      const Value accept_icon = instance_create_depth(0, 0, 0, game::obj_placeholder_281);
                      const Value cancel_icon = instance_create_depth(0, 0, 0, game::obj_placeholder_281);
                      seqid_keybinds_accept[accept_ui] = Struct({{instanceID, accept_icon}});
                      seqid_keybinds_cancel[cancel_ui] = Struct({{instanceID, cancel_icon}});
                  }),
                  "");
    }
    static Value CancelIcon() { return Value(Value(seqid_keybinds_cancel)[cancel_ui])[instanceID]; }
    static Value AcceptIcon() { return Value(Value(seqid_keybinds_accept)[accept_ui])[instanceID]; }
    static double Width(const Value& name)
    {
        return Real(game::dozadovi(Tag() + LabelOfTrack(name))[get_width]());
    }
    static void Camera(double cx, double cy, double w, double h)
    {
        const Value qv = game::QV;
        qv[cam_x] = cx;
        qv[cam_y] = cy;
        qv[cam_w] = w;
        qv[cam_h] = h;
    }
};

// The prompt row against the model: cameras at the base size, 64 pixels
// wider, and moved and taller; no icons, the accept icon only, and both at
// different heights; the three kinds of small font. Icons without a
// sprite are never moved.
TEST_F(MenuPromptTest, PromptRowFollowsTheModel)
{
    ASSERT_TRUE(Stage());
    MakePromptMenu();
    struct Cam {
        double x, y, dw, dh;
    };
    const Cam cams[] = {{0, 0, 0, 0}, {0, 0, 64, 0}, {37, 11, 10, 20}};
    enum Icons { kNone, kAcceptOnly, kBoth };
    const char* fonts[] = {"fnt_small_shadow", "fnt_small_shadow_jp", "fnt_small"};
    int cases = 0;
    ASSERT_EQ(OnMenu([&] {
                  const Value qv = game::QV;
                  const double w0 = Real(qv[cam_w_orig]), h0 = Real(qv[cam_h_orig]);
                  const Value keep_font = small_font;
                  for (const Cam& c : cams) {
                      for (const Icons icons : {kNone, kAcceptOnly, kBoth}) {
                          for (const char* font : fonts) {
                              const std::string what = "camera +" + ShownNumber(c.dw) + " icons " + std::to_string(icons) +
                                                       " " + font;
                              SCOPED_TRACE(what);
                              Camera(c.x, c.y, w0 + c.dw, h0 + c.dh);
                              small_font = Value::String(font);
                              const Value ci = CancelIcon(), ai = AcceptIcon();
                              ci[sprite_index] = icons == kBoth ? Value(game::tumbo_lives) : Value(-1);
                              ai[sprite_index] = icons == kNone ? Value(-1) : Value(game::spr_control_icon_700);
                              ci[x] = -999;
                              ci[y] = -999;
                              ai[x] = -999;
                              ai[y] = -999;
                              game::seq_menu_place_prompts(kSeqX, kSeqY);
                              std::vector<std::string> args = {"place"};
                              for (double v : {c.x, c.y, w0 + c.dw, h0 + c.dh, w0, h0, kSeqX, kSeqY}) {
                                  args.push_back(ShownNumber(v));
                              }
                              args.push_back(font);
                              args.push_back(ShownNumber(Width("seqid_keybinds_cancel"_s)));
                              args.push_back(ShownNumber(Width("seqid_keybinds_accept"_s)));
                              args.push_back("22");
                              args.push_back("18");
                              for (const Value& icon : {ci, ai}) {
                                  const Value sp = icon[sprite_index];
                                  const bool has = Real(sp) >= 0;
                                  for (const Builtin* b : {&sprite_get_bbox_left, &sprite_get_bbox_top,
                                                           &sprite_get_bbox_right, &sprite_get_bbox_bottom}) {
                                      args.push_back(has ? ShownNumber(Real((*b)(sp))) : "-");
                                  }
                              }
                              const auto model = Rows(RunDrawModel(args));
                              ASSERT_EQ(model.size(), 1u);
                              const auto& m = model[0];
                              const Value ct = seqid_keybinds_cancel, at = seqid_keybinds_accept;
                              EXPECT_NEAR(Real(ct[posx]), m[0], 1e-9);
                              EXPECT_NEAR(Real(ct[posy]), m[1], 1e-9);
                              EXPECT_NEAR(Real(at[posx]), m[2], 1e-9);
                              EXPECT_NEAR(Real(at[posy]), m[3], 1e-9);
                              const double icon_model[4] = {m[4], m[5], m[6], m[7]};
                              const double icon_seen[4] = {Real(ci[x]), Real(ci[y]), Real(ai[x]), Real(ai[y])};
                              for (int k = 0; k < 4; ++k) {
                                  if (std::isnan(icon_model[k])) {
                                      EXPECT_EQ(icon_seen[k], -999) << "an icon without a sprite stays";
                                  } else {
                                      EXPECT_NEAR(icon_seen[k], icon_model[k], 1e-9) << k;
                                  }
                              }
                              ++cases;
                          }
                      }
                  }
                  small_font = keep_font;
              }),
              "");
    EXPECT_EQ(cases, 27);
}

// The pointer tests as one table, the pointer held still and the rows and
// prompts placed about it: inclusive edges, the lift only for
// "fnt_small_shadow", centred rows from tall_from on, the lower row where
// boxes overlap, counts that end the loop at once; the prompt boxes (cancel
// first, to the base-width area's edges, with and without icons, the
// vertical reach of 11 pixels).
TEST_F(MenuPromptTest, PointerTestsTable)
{
    ASSERT_TRUE(Stage());
    MakePromptMenu();
    MoveMouseToRoom(150, 100);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(OnMenu([&] {
                  const double mx = Real(game::InputMouseRoomX()), my = Real(game::InputMouseRoomY());
                  const Value keep_font = small_font;
                  const Value a = seqid_row_a.get(), b = seqid_row_b.get();
                  // Places a row's box so that its right edge is at mx + dx and
                  // its vertical middle (without the lift) at my + dy, its label
                  // measured in the font of the moment.
                  const auto place = [&](const Value& trk, const char* name, double dx, double dy) {
                      const Value e = game::dozadovi(Tag() + LabelOfTrack(Value::String(name)));
                      const double w = Real(e[get_width]()), h = Real(e[get_height]());
                      trk[posx] = mx + dx - (w / 2 + 6) - kSeqX;
                      trk[posy] = my + dy - h / 2 - kSeqY;
                  };
                  const auto heightOf = [&](const char* name) {
                      return Real(game::dozadovi(Tag() + LabelOfTrack(Value::String(name)))[get_height]());
                  };
                  const auto park = [&](const Value& trk) {
                      trk[posx] = -5000;
                      trk[posy] = -5000;
                  };
                  struct RowCase {
                      const char* what;
                      const char* font;
                      std::function<void()> setup;
                      Value count, tall_from;
                      double expected;
                  };
                  const RowCase rows[] = {
                      {"on the right edge", "fnt_small", [&] { place(a, "seqid_row_a", 0, 0); park(b); }, 2, undefined, 0},
                      {"past the right edge", "fnt_small", [&] { place(a, "seqid_row_a", -0.5, 0); park(b); }, 2, undefined,
                       -1},
                      {"on the bottom edge", "fnt_small", [&] { place(a, "seqid_row_a", 1, -9); park(b); }, 2, undefined, 0},
                      {"past the bottom edge", "fnt_small", [&] { place(a, "seqid_row_a", 1, -9.5); park(b); }, 2, undefined,
                       -1},
                      {"lifted to the pointer", "fnt_small_shadow", [&] { place(a, "seqid_row_a", 1, 14); park(b); }, 2,
                       undefined, 0},
                      {"the same, another font's box stays", "fnt_small_shadow_jp",
                       [&] { place(a, "seqid_row_a", 1, 14); park(b); }, 2, undefined, -1},
                      {"the lift's lower edge", "fnt_small_shadow", [&] { place(a, "seqid_row_a", 1, -4.5); park(b); }, 2,
                       undefined, -1},
                      {"overlap: the lower row", "fnt_small",
                       [&] {
                           place(a, "seqid_row_a", 2, 0);
                           place(b, "seqid_row_b", 1, 0);
                       },
                       2, undefined, 0},
                      {"the second row", "fnt_small", [&] { park(a); place(b, "seqid_row_b", 1, 0); }, 2, undefined, 1},
                      {"a count that stops before it", "fnt_small", [&] { park(a); place(b, "seqid_row_b", 1, 0); }, 1,
                       undefined, -1},
                      {"count 0", "fnt_small", [&] { place(a, "seqid_row_a", 1, 0); }, 0, undefined, -1},
                      {"count undefined", "fnt_small", [&] { place(a, "seqid_row_a", 1, 0); }, undefined, undefined, -1},
                      {"count a string", "fnt_small", [&] { place(a, "seqid_row_a", 1, 0); }, "2"_s, undefined, -1},
                      // Row b's frame is 40 high: centred, its label moves
                      // down by -(20 - heightOf("seqid_row_b") / 2).
                      {"centred from tall_from", "fnt_small",
                       [&] {
                           park(a);
                           place(b, "seqid_row_b", 1, -(20 - heightOf("seqid_row_b") / 2));
                       },
                       2, 1, 1},
                      {"not centred without tall_from", "fnt_small",
                       [&] {
                           park(a);
                           place(b, "seqid_row_b", 1, -(20 - heightOf("seqid_row_b") / 2));
                       },
                       2, undefined, -1},
                  };
                  for (const RowCase& c : rows) {
                      SCOPED_TRACE(c.what);
                      small_font = Value::String(c.font);
                      c.setup();
                      EXPECT_EQ(Real(game::seq_menu_mouse_row(kSeqX, kSeqY, c.count, c.tall_from)), c.expected);
                  }
                  // Without the fourth argument no row is centred.
                  small_font = "fnt_small"_s;
                  park(a);
                  place(b, "seqid_row_b", 1, -(20 - heightOf("seqid_row_b") / 2));
                  EXPECT_EQ(Real(game::seq_menu_mouse_row(kSeqX, kSeqY, 2)), -1);
                  EXPECT_EQ(Real(game::seq_menu_mouse_row(kSeqX, kSeqY, 2, 1)), 1);

                  // Prompts. The camera at 0 with its base width; the icon's
                  // box middle and the labels' edges placed about the pointer.
                  const Value qv = game::QV;
                  const double w0 = Real(qv[cam_w_orig]), h0 = Real(qv[cam_h_orig]);
                  const Value ct = seqid_keybinds_cancel, at = seqid_keybinds_accept;
                  const Value ci = CancelIcon(), ai = AcceptIcon();
                  const Value glyph = game::spr_control_icon_700;
                  const double mid = Real(sprite_get_bbox_top(glyph) + sprite_get_bbox_bottom(glyph) + 1) / 2;
                  const double cw = Width("seqid_keybinds_cancel"_s) / 2, aw = Width("seqid_keybinds_accept"_s) / 2;
                  struct PromptCase {
                      const char* what;
                      bool cancel_glyph, accept_glyph;
                      double cancel_left;  // pointer minus the cancel box's left edge
                      double accept_right; // the accept box's right edge minus the pointer
                      double cam_left;     // the base-width area's left edge
                      double dy;           // pointer minus the icon box's middle
                      double expected;
                  };
                  const PromptCase prompts[] = {
                      {"no glyphs", false, false, 5, 5, 0, 0, 0},
                      {"cancel", true, true, 5, -30, 0, 0, -1},
                      {"the cancel box's left edge", true, true, 0, -30, 0, 0, -1},
                      {"left of the cancel box", true, true, -0.5, -30, 0, 0, 0},
                      {"accept", true, true, -0.5, 5, 0, 0, 1},
                      {"the accept box's right edge", true, true, -0.5, 0, 0, 0, 1},
                      {"both boxes: cancel wins", true, true, 5, 5, 0, 0, -1},
                      {"11 pixels below", true, true, 5, 5, 0, 11, -1},
                      {"11.5 pixels above", true, true, 5, 5, 0, -11.5, 0},
                      {"the cancel box ends at the area's right edge", true, true, 5, 5, mx - w0, 0, -1},
                      {"past the area's right edge", true, true, 5, -30, mx - w0 - 0.5, 0, 0},
                      {"the accept box starts at the area's left edge", true, true, -0.5, 5, mx, 0, 1},
                      {"left of the area", true, true, -0.5, 5, mx + 0.5, 0, 0},
                      {"accept glyph only: cancel still answers", false, true, 5, 5, 0, 0, -1},
                      {"accept glyph only: accept", false, true, -0.5, 5, 0, 0, 1},
                      {"cancel glyph only: never accept", true, false, -0.5, 5, 0, 0, 0},
                  };
                  for (const PromptCase& c : prompts) {
                      SCOPED_TRACE(c.what);
                      Camera(c.cam_left, 0, w0, h0);
                      ci[sprite_index] = c.cancel_glyph ? glyph : Value(-1);
                      ai[sprite_index] = c.accept_glyph ? glyph : Value(-1);
                      ci[y] = my - c.dy - mid;
                      ai[y] = my - c.dy - mid;
                      ct[posx] = mx - c.cancel_left + cw + 4 - kSeqX;
                      at[posx] = mx + c.accept_right - aw - 28 - kSeqX;
                      EXPECT_EQ(Real(game::seq_menu_prompt_at(kSeqX, kSeqY)), c.expected);
                  }
                  small_font = keep_font;
              }),
              "");
}


// Clicks as prompt choices, and the last device: a right click cancels
// anywhere, a left click chooses the prompt under the pointer, no click
// chooses nothing; the mouse moving makes it the last device, keys in the
// same frame win, and a key that is no menu verb changes nothing.
TEST_F(MenuPromptTest, ClicksAndTheLastDevice)
{
    ASSERT_TRUE(Stage());
    MakePromptMenu();
    MoveMouseToRoom(150, 100);
    ASSERT_TRUE(RunFrames(2));
    // The cancel box around the pointer, the accept box far away.
    const auto prompts = [&] {
        const double mx = Real(game::InputMouseRoomX()), my = Real(game::InputMouseRoomY());
        const Value qv = game::QV;
        Camera(0, 0, Real(qv[cam_w_orig]), Real(qv[cam_h_orig]));
        const Value glyph = game::spr_control_icon_700;
        const Value ci = CancelIcon(), ai = AcceptIcon();
        ci[sprite_index] = glyph;
        ai[sprite_index] = glyph;
        ci[y] = my - Real(sprite_get_bbox_top(glyph) + sprite_get_bbox_bottom(glyph) + 1) / 2;
        seqid_keybinds_cancel[posx] = mx - 5 + Width("seqid_keybinds_cancel"_s) / 2 + 4 - kSeqX;
        seqid_keybinds_accept[posx] = -5000;
        return Real(game::seq_menu_mouse_prompt(kSeqX, kSeqY));
    };
    double answer = 99;
    ASSERT_EQ(OnMenu([&] { answer = prompts(); }), "");
    EXPECT_EQ(answer, 0) << "no click";
    PressMouse(1);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(OnMenu([&] { answer = prompts(); }), "");
    EXPECT_EQ(answer, -1) << "a left click on the cancel prompt";
    ReleaseMouse(1);
    ASSERT_TRUE(RunFrames(2));
    // Away from both prompts: a left click chooses nothing, a right click cancels.
    MoveMouseToRoom(20, 20);
    ASSERT_TRUE(RunFrames(2));
    PressMouse(1);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(OnMenu([&] {
                  seqid_keybinds_cancel[posx] = 5000;
                  answer = Real(game::seq_menu_mouse_prompt(kSeqX, kSeqY));
              }),
              "");
    EXPECT_EQ(answer, 0) << "a left click away from the prompts";
    ReleaseMouse(1);
    ASSERT_TRUE(RunFrames(2));
    PressMouse(2);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(OnMenu([&] { answer = Real(game::seq_menu_mouse_prompt(kSeqX, kSeqY)); }), "");
    EXPECT_EQ(answer, -1) << "a right click anywhere";
    ReleaseMouse(2);
    ASSERT_TRUE(RunFrames(2));

    // The last device.
    const auto last = [&] {
        bool out = false;
        EXPECT_EQ(OnMenu([&] { out = game::seq_menu_mouse_last().Truth(); }), "");
        return out;
    };
    OnManager([] { menu_mouse_last = false; });
    EXPECT_FALSE(last()) << "nothing done";
    MoveMouseToRoom(60, 70);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(last()) << "the mouse moved";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(last()) << "nothing done: kept";
    PressKey(0x10); // shift: the special verb, no menu verb
    ASSERT_TRUE(RunFrames(2));
    OnManager([] { ASSERT_TRUE(game::InputPressed(game::input::INPUT_VERB::SPECIAL).Truth()); });
    EXPECT_TRUE(last()) << "special alone";
    ReleaseKey(0x10);
    ASSERT_TRUE(RunFrames(2));
    // Both reach the game in the second frame from now.
    MoveMouseToRoom(90, 40);
    PressKey(0x28); // down
    ASSERT_TRUE(RunFrames(2));
    OnManager([] {
        ASSERT_TRUE(game::InputMouseMoved().Truth());
        ASSERT_TRUE(game::InputPressed(game::input::INPUT_VERB::DOWN).Truth());
    });
    EXPECT_FALSE(last()) << "the mouse and down in one frame: the key wins";
    ReleaseKey(0x28);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(last()) << "kept";
}

} // namespace menu_draw_test
