// Every language through the settings menu and the HUD, headless, with the
// sound on SDL's dummy output: the language row stepped through all fifteen
// from the pause page of the first level; each language's menu texts, HUD
// texts and the punching minigame's multiplier word drawn with glyphs and
// without a "Couldn't find" line in the log, in a frame that shows them; and for Chinese, Korean and Japanese the
// language's name drawn by the text library in its font asset against
// FreeType's drawing of the same word from the same file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/support/SurfaceBytes.h"
#include "tests/game/ui/menus/settings/SettingsGame.h"
#include "tests/support/ConsoleCapture.h"

namespace settings_test {

namespace language_walk_test {

namespace {

Var selected_lang{"selected_lang"}, language_code{"language_code"}, language_name{"language_name"},
    language_code_pos{"language_code_pos"}, items{"items"}, str{"str"}, get_width{"get_width"}, draw{"draw"},
    root_ui{"root_ui"}, docks{"docks"}, slots{"slots"}, text{"text"}, combo{"combo"}, combo_lost{"combo_lost"},
    lang_ui{"ui"}, multi_word{"multi_word"};
GlobalVar lang{"lang"}, loc_dict{"loc_dict"}, seq_menu_draw{"seq_menu_draw"},
    application_surface{"application_surface"};
Builtin array_length{"array_length"}, variable_struct_get{"variable_struct_get"},
    surface_create{"surface_create"}, surface_free{"surface_free"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, draw_clear_alpha{"draw_clear_alpha"};

constexpr const char* kGlyphMissing = "Couldn't find";

// The HUD's text elements: the top dock's, the secondary dock's and the root's.
struct HudText {
    const char* dock; // nullptr: the root's own slot
    const char* slot;
};
constexpr HudText kHudTexts[] = {{"top_ui_control", "onion_hud"}, {"top_ui_control", "race_place"},
                                 {"top_ui_control", "player_lives"}, {"top_ui_control", "timer"},
                                 {"secondary_info_dock", "combo"}, {nullptr, "carts"}};

// The words compared with FreeType: a language's own name in the font asset
// its small font is baked from.
struct KnownWord {
    const char* code;
    const char* asset;
};
constexpr KnownWord kKnownWords[] = {
    {"sch", "fnt_chinese"}, {"tch", "fnt_chinese"}, {"ko", "fnt_japanese"}, {"jp", "fnt_japanese"}};

constexpr int32_t kSurface = 96;

// A coverage image: the ink of a drawing, one byte a pixel.
struct Ink {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> level;
    uint8_t At(int32_t x, int32_t y) const
    {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : level[static_cast<size_t>(y) * w + x];
    }
    // The part that holds ink.
    Ink Cropped() const
    {
        int32_t x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                if (At(x, y) == 0) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        Ink out;
        if (x1 < 0) return out;
        out.w = x1 - x0 + 1;
        out.h = y1 - y0 + 1;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) out.level.push_back(At(x, y));
        return out;
    }
};

// FreeType's drawing of the word in the asset (word_reference.py).
Ink Reference(const std::string& asset, const std::string& word)
{
    std::string model = LH_SETTINGS_MODEL;
    model = model.substr(0, model.rfind('/')) + "/word_reference.py";
    std::istringstream lines(config_test::RunPython({model, LH_GAME_CONTENT, asset, word}));
    Ink ink;
    lines >> ink.w >> ink.h;
    for (std::string row; lines >> row;) {
        for (size_t i = 0; i + 1 < row.size(); i += 2) ink.level.push_back(static_cast<uint8_t>(std::stoi(row.substr(i, 2), nullptr, 16)));
    }
    EXPECT_EQ(ink.level.size(), static_cast<size_t>(ink.w) * ink.h) << "the reference of " << word;
    return ink.Cropped();
}

// The two drawings side by side, a digit of coverage a pixel.
std::string Masks(const Ink& a, const Ink& b)
{
    std::string out;
    for (int32_t y = 0; y < std::max(a.h, b.h); ++y) {
        for (int32_t x = 0; x < a.w; ++x) out += static_cast<char>('0' + a.At(x, y) * 9 / 255);
        out += "   ";
        for (int32_t x = 0; x < b.w; ++x) out += static_cast<char>('0' + b.At(x, y) * 9 / 255);
        out += "\n";
    }
    return out;
}

class LanguageWalk : public SettingsGame {
protected:
    std::string LanguageInUse()
    {
        std::string code;
        OnManager([&] { code = Value(Value(game::QV)[selected_lang])[language_code].get().Text(); });
        return code;
    }

    // The markup of each text the settings menu draws this frame.
    std::vector<std::string> MenuTexts()
    {
        std::vector<std::string> out;
        OnManager([&] {
            const Value list = seq_menu_draw[items];
            for (Value i = 0; i < array_length(list); i += 1) out.push_back(Value(Value(list[i])[str]).Text());
        });
        return out;
    }

    // The markup of each HUD text, as its holder makes it now.
    std::vector<std::string> HudTexts()
    {
        std::vector<std::string> out;
        for (const HudText& t : kHudTexts) {
            Value element;
            OnManager([&] {
                const Value root = Value(game::QV)[root_ui];
                const Value holder = t.dock == nullptr ? root : variable_struct_get(root[docks], Value::String(t.dock));
                element = variable_struct_get(holder[slots], Value::String(t.slot));
            });
            EXPECT_EQ(RunOn(InstanceById(element.Int()), [&] { out.push_back(Value(Value(text)()).Text()); }), "")
                << t.slot;
        }
        return out;
    }

    // The width the text library lays the markup out in.
    double Width(const std::string& markup)
    {
        double width = 0;
        OnManager([&] { width = Value(game::dozadovi(Value::String(markup))[get_width]()).Real(); });
        return width;
    }

    // The text library's drawing of the word in the asset, on a clear surface.
    Ink Drawn(const std::string& asset, const std::string& word)
    {
        std::string bytes;
        OnManager([&] {
            const Value s = surface_create(kSurface * 2, kSurface);
            surface_set_target(s);
            draw_clear_alpha(0, 0);
            game::dozadovi(Value::String("[" + asset + "]" + word))[draw](8, 8);
            surface_reset_target();
            bytes = game_test::SurfaceBytes(s);
            surface_free(s);
        });
        Ink ink;
        ink.w = kSurface * 2;
        ink.h = kSurface;
        // White over clear black: the red level is the coverage (the alpha
        // channel, blended with the source's own alpha, its square).
        for (size_t at = 0; at + 3 < bytes.size(); at += 4) ink.level.push_back(static_cast<uint8_t>(bytes[at]));
        EXPECT_EQ(ink.level.size(), static_cast<size_t>(ink.w) * ink.h);
        return ink.Cropped();
    }

    // Pixels of the frame that are not the colour of its corner.
    int FramePixelsDrawn()
    {
        std::string frame;
        OnManager([&] { frame = game_test::SurfaceBytes(Value(application_surface)); });
        int drawn = 0;
        for (size_t at = 0; at + 3 < frame.size(); at += 4) drawn += frame.compare(at, 3, frame, 0, 3) != 0;
        return drawn;
    }
};

TEST_F(LanguageWalk, EveryLanguageDrawsItsMenuAndHudTextsWithGlyphs)
{
    KeepRasterizing();
    ConsoleCapture console;
    OpenFromPause(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(LanguageInUse(), "en");
    std::vector<std::string> seen;
    for (int step = 1; step <= 15; ++step) {
        console.Text().clear();
        Tap(kRight);
        RunFrames(12);
        const std::string code = LanguageInUse();
        SCOPED_TRACE("language " + code);
        seen.push_back(code);
        std::string name;
        OnManager([&] { name = Value(Value(loc_dict[language_name])[Value(step % 15)]).Text(); });

        // The menu shows the language's own name; each of its texts, and
        // each HUD text with a running and a broken combo, lays out glyphs.
        const std::vector<std::string> menu = MenuTexts();
        EXPECT_TRUE(std::any_of(menu.begin(), menu.end(), [&](const std::string& m) { return m.find(name) != std::string::npos; }))
            << name;
        for (const std::string& m : menu) EXPECT_GT(Width(m), 0) << m;
        for (const bool lost : {false, true}) {
            OnManager([&] {
                const Value qv = game::QV;
                qv[combo] = lost ? 0 : 5;
                qv[combo_lost] = lost;
            });
            for (const std::string& h : HudTexts()) {
                if (!h.empty()) {
                    EXPECT_GT(Width(h), 0) << h;
                }
            }
        }
        // The punching minigame's multiplier word, in the font it is drawn in.
        std::string multi;
        OnManager([&] { multi = Value(Value(Value(Value(game::QV)[selected_lang])[lang_ui])[multi_word]).Text(); });
        EXPECT_GT(Width("[fnt_wack]" + multi), 0) << multi;
        RunFrames(2);
        EXPECT_GT(FramePixelsDrawn(), 1000) << "the frame shows the menu over the level";
        EXPECT_EQ(console.Text().find(kGlyphMissing), std::string::npos) << console.Text();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"de", "es_sp", "br_pt", "ru", "sch", "tch", "ko", "jp", "tu", "it", "du",
                                              "es_latin", "pl", "fr", "en"}));

    // The new scripts' names against FreeType.
    for (const KnownWord& k : kKnownWords) {
        SCOPED_TRACE(k.code);
        std::string name;
        OnManager([&] {
            const Value table = variable_struct_get(lang, Value::String(k.code));
            name = Value(table[language_name]).Text();
        });
        const Ink drawn = Drawn(k.asset, name), reference = Reference(k.asset, name);
        ASSERT_EQ(drawn.w, reference.w) << name;
        ASSERT_EQ(drawn.h, reference.h) << name;
        int close = 0, inked = 0;
        for (int32_t y = 0; y < drawn.h; ++y) {
            for (int32_t x = 0; x < drawn.w; ++x) {
                close += std::abs(drawn.At(x, y) - reference.At(x, y)) <= 8;
                inked += reference.At(x, y) >= 128;
            }
        }
        EXPECT_GT(inked, 40) << name << " has strokes";
        EXPECT_GE(close, drawn.w * drawn.h * 99 / 100) << name << "\n" << Masks(drawn, reference);
    }
    EXPECT_EQ(console.Text().find(kGlyphMissing), std::string::npos) << console.Text();
}

} // namespace

} // namespace language_walk_test

} // namespace settings_test
