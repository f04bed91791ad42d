// The consent question's texts and layout on the sample game: the text
// parts' font, line heights and scales per language, the prompt's line
// marks, the language selector's steps; and both forms' fitted scales,
// boxes, places and rectangles at several GUI sizes in every language,
// against python3's model of the layout fed the text library's measures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/services/stats/ConsentGame.h"

namespace consent_test {

namespace layout_test {

using namespace kit;

// These handles look a name up when they are used, so the same name serves different structs:
// stats_yes is read from a language's ui struct, selected_lang from the save data.
GlobalVar languages{"lang"}, saved{"save_data"};
Var isoname{"isoname"}, selected_lang{"selected_lang"}, en{"en"}, ui{"ui"}, stats_prompt{"stats_prompt"},
    stats_prompt2{"stats_prompt2"}, stats_yes{"stats_yes"}, stats_no{"stats_no"}, language_name{"language_name"},
    language_label{"language_label"};
Var fn{"fn"}, sc{"sc"}, lh{"lh"}, ww{"ww"}, f{"f"}, u{"u"}, yes{"yes"}, no{"no"}, rh{"rh"}, bind{"bind"}, tw{"tw"},
    t{"t"}, acc{"acc"}, back{"back"}, cw{"cw"}, ch{"ch"}, lab{"lab"}, ln{"ln"}, aw{"aw"}, th{"th"}, bw{"bw"},
    bh{"bh"}, p{"p"}, ids{"ids"};
// The first three are read from a text element as plain members, while get_width and get_height
// are called, hence the extra pair of parentheses where they are used.
Var __pre_scale{"__pre_scale"}, __line_height_min{"__line_height_min"}, __line_height_max{"__line_height_max"},
    get_width{"get_width"}, get_height{"get_height"};
Builtin string_of{"string"};

// Makes a language the selected one, in the save data only.
void Select(const Value& code)
{
    // The local is a handle on the same struct, so the write through it reaches the save data. It
    // plays no sound and does not go through stats_lang, which lets a test choose a code that the
    // selector could not reach.
    const Value data = saved;
    data[selected_lang] = code;
}

// A number as JSON writes it.
std::string JsonNumber(double v)
{
    char text[40];
    // Seventeen significant digits bring back the same double when the text is parsed, so the
    // model compares exact values. Whole numbers come out without a point, as 96. The longest
    // finite result, with sign, point and exponent, fits well within 40 characters.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The named members of a layout as a JSON object: numbers, and the
// rectangles and ids as arrays.
std::string LayoutJson(const Value& layout, const std::vector<const char*>& members)
{
    // A length above 1 means that a member already follows the brace, so the comma goes before
    // each member but the first.
    std::string out = "{";
    for (const char* name : members) {
        const Value v = struct_get(layout, Value::String(name));
        out += std::string(out.size() > 1 ? "," : "") + "\"" + name + "\":";
        // An array holds strings or arrays of numbers: ids become ["a","b"] and rectangles
        // [[1,2],[3,4]]. Strings are written without escaping, so an id must not hold a quote or a
        // backslash. A member that is not an array must be a number.
        if (v.IsArray()) {
            out += "[";
            for (int32_t i = 0; i < v.ArrayLength(); ++i) {
                const Value e = v[i];
                if (i > 0) out += ",";
                if (e.IsString()) {
                    out += std::string("\"") + e.Text() + "\"";
                    continue;
                }
                out += "[";
                for (int32_t j = 0; j < e.ArrayLength(); ++j) out += (j > 0 ? "," : "") + JsonNumber(e[j].get().Real());
                out += "]";
            }
            out += "]";
        } else {
            out += JsonNumber(v.Real());
        }
    }
    return out + "}";
}

// LayoutJson asks the layout for exactly these names, and the model is compared on what is written
// here. A member added to the box's layout stays untested until its name is listed.
const std::vector<const char*> kMenuMembers = {"sc",   "bs",  "bx",  "by",   "bw",  "bh",   "cx",  "rh",
                                               "bind_y", "cb_x", "t_x", "t_y", "te_h", "u_y", "pr_y", "ids",
                                               "rect"};
// The page has its own list because its layout differs: it places the language label, name and
// arrows and the two answers, where the box has bind_y, cb_x and pr_y.
const std::vector<const char*> kPageMembers = {"sc",   "bs",  "bx",   "by",    "bw",   "bh",  "cx",
                                               "rh",   "lab_y", "ln_y", "ar_y", "aw",   "yn_y", "yes_x",
                                               "no_x", "t_y", "u_y",  "ids",   "rect"};

// Each TEST_F boots the game once and runs several behaviours on it, so texts, the selected
// language and kept fits pass from one behaviour to the next. Their order in the tests at the end
// of the file therefore matters.
class ConsentLayoutTest : public ConsentGame {
protected:
    // A fatal failure here makes the test framework skip the test body, so no behaviour runs on a
    // game that did not start.
    void SetUp() override { ASSERT_TRUE(Boot(false)); }
    // The environment belongs to the process, so a value left set would reach the tests that run
    // after this one.
    void TearDown() override { unsetenv("LANTERNHOP_STATS_PRIVACY"); }

    // The game's languages.
    std::vector<std::string> Codes()
    {
        // The codes are copied into std::string inside Run and keep the order of the game's list.
        std::vector<std::string> codes;
        Run([&] {
            const Value list = Value(languages)[isoname];
            for (int32_t i = 0; i < list.ArrayLength(); ++i) codes.push_back(list[i].get().Text());
        });
        return codes;
    }

    // The behaviours, run in turn on the game the test started.
    void TheTextPartsTakeTheLanguagesFontLineHeightAndScales();
    void LineMarksAndShortTextsShapeTheForms();
    void TheLanguageSelectorStepsAroundTheListWithOneSound();
    void BothFormsFitAndPlaceAsTheModelDoesInEveryLanguage();
    void AFitIsKeptPerGuiSizeAndForTheBoxPerLanguage();
};

// Checks the parts that stats_parts(menu, scale, code, width) returns before anything is placed.
// The members shared by both forms are checked first, then those that belong to one form.
void ConsentLayoutTest::TheTextPartsTakeTheLanguagesFontLineHeightAndScales()
{
    // Set before the first call of stats_parts, since the address becomes part of the privacy
    // text. The literal built into the expected text further down must stay equal to this one.
    setenv("LANTERNHOP_STATS_PRIVACY", "example.org/privacy", 1);
    struct Case {
        bool menu;
        int s;
        const char* code;
        const char* font;
        double lh, privacy_scale, privacy_lh;
    };
    // Line height is the scale times a height per font: 10 for the plain one, 15 for ru, 17 for jp
    // and ch. The privacy text takes half the scale, rounded up. For pl at 5 that gives 5 * 15 =
    // 75, then scale 3 and 3 * 15 = 45.
    for (const Case& c : {Case{false, 1, "en", "fnt_small_shadow", 10, 1, 10},
                          Case{true, 3, "jp", "fnt_small_shadow_jp", 51, 2, 34},
                          Case{false, 2, "ru", "fnt_small_shadow_ru", 30, 1, 15},
                          Case{true, 1, "tch", "fnt_small_shadow_ch", 17, 1, 17},
                          Case{false, 5, "pl", "fnt_small_shadow_ru", 75, 3, 45},
                          Case{true, 7, "de", "fnt_small_shadow", 70, 4, 40}}) {
        SCOPED_TRACE(std::string(c.code) + " at " + std::to_string(c.s));
        Run([&] {
            const Value parts = game::stats_parts(c.menu, c.s, Value::String(c.code), 400);
            EXPECT_STREQ(Value(parts[fn]).Text(), c.font);
            EXPECT_EQ(Value(parts[sc]).Real(), c.s);
            EXPECT_EQ(Value(parts[lh]).Real(), c.lh);
            EXPECT_EQ(Value(parts[ww]).Real(), 400);
            // This prefix goes in front of every text built from the parts, for example
            // [fnt_small_shadow][fa_center].
            EXPECT_EQ(std::string(Value(parts[f]).Text()), std::string("[") + c.font + "][fa_center]");
            // Read before any other element of that text is made.
            const Value privacy = parts[u];
            EXPECT_EQ(Value(privacy[__pre_scale]).Real(), c.privacy_scale);
            EXPECT_EQ(Value(privacy[__line_height_min]).Real(), c.privacy_lh);
            EXPECT_EQ(Value(privacy[__line_height_max]).Real(), c.privacy_lh);
            // Building the same string again is expected to give the very element that the parts
            // hold. Elements are thus shared by text, and a setting made through one holder shows
            // in the other, which is why the scale and line heights are read first.
            const Value same = game::dozadovi(
                Value(parts[f]) + struct_get(Value(struct_get(Value(languages), Value::String(c.code)))[ui], "stats_privacy"_s) +
                    ": example.org/privacy"_s,
                undefined);
            EXPECT_TRUE(same == privacy) << "the privacy sentence, then the address";
            // The row height is that of the "yes" answer as stats_txt builds it with these same
            // parts.
            EXPECT_EQ(Value(parts[rh]).Real(), game::stats_txt(parts, parts[yes])[get_height]().Real());
            if (c.menu) {
                // The box's question wraps inside the margins: at scale 3, 400 - 72 = 328. The box
                // itself is at least 200 per scale step wide, so 600 there, even though that
                // exceeds the 400 passed in.
                EXPECT_EQ(Value(parts[tw]).Real(), 400 - 24 * c.s);
                EXPECT_GE(Value(parts[cw]).Real(), 200 * c.s);
                for (const Var* member : {&bind, &acc, &back}) EXPECT_TRUE(Value(parts[*member]).IsString());
            } else {
                // The selector's least width is 46 per scale step, so 230 at scale 5. Longer
                // language names may widen it, hence the comparison with "at least".
                EXPECT_GE(Value(parts[aw]).Real(), 46 * c.s);
                for (const Var* member : {&lab, &ln}) EXPECT_TRUE(Value(parts[*member]).IsString());
                // On the page the question wraps to the full width passed in, without the margin
                // taken off in the box.
                EXPECT_EQ(Value(parts[th]).Real(),
                          game::stats_txt(parts, parts[t], false, 400)[get_height]().Real());
            }
        });
    }
}

void ConsentLayoutTest::LineMarksAndShortTextsShapeTheForms()
{
    Run([&] {
        // These writes change the language table of the running game and are not undone, so any
        // behaviour run later in the same test sees the short English texts.
        const Value texts = Value(Value(languages)[en])[ui];
        texts[stats_prompt] = "Share|these?"_s;
        texts[stats_prompt2] = "They|help."_s;
        texts[stats_yes] = "Y"_s;
        texts[stats_no] = "N"_s;
        const Value english = Value(languages)[en];
        english[language_name] = "E"_s;
        english[language_label] = "L"_s;
        const Value box = game::stats_parts(true, 2, "en"_s, 300);
        // The box turns each "|" into a space and leaves the second prompt out of this text. The
        // page turns each "|" into a line break and adds the second prompt on a new line.
        EXPECT_STREQ(Value(box[t]).Text(), "Share these?") << "one paragraph in the box";
        const Value page = game::stats_parts(false, 2, "en"_s, 300);
        EXPECT_STREQ(Value(page[t]).Text(), "Share\nthese?\nThey\nhelp.") << "lines on the page";
        // Short texts: the selector and the box keep their least widths.
        EXPECT_EQ(Value(page[aw]).Real(), 46 * 2);
        EXPECT_EQ(Value(game::stats_parts(true, 3, "en"_s, 300)[cw]).Real(), 600);
        // The page's content height is three rows, 22 per scale step of gaps and the wrapped
        // question, so at scale 2 it is 3 * rh + 44 + th.
        EXPECT_EQ(Value(page[ch]).Real(), 3 * Value(page[rh]).Real() + 22 * 2 + Value(page[th]).Real());

        // The wave tag follows the format prefix; a width of 0 or less
        // leaves the text as it is.
        const Value waving = game::stats_txt(page, "Wavy"_s, true);
        EXPECT_TRUE(waving == game::dozadovi(Value(page[f]) + "[wave]Wavy"_s, undefined));
        // The width without wrapping is the measure for the next two checks, which pass 0 and -1.
        // The first of them also passes undefined for the wave flag, which must act like leaving
        // it out.
        const Value plain = game::stats_txt(page, "a few words to wrap"_s);
        const double width = plain[get_width]().Real();
        EXPECT_EQ(game::stats_txt(page, "a few words to wrap"_s, undefined, 0)[get_width]().Real(), width);
        EXPECT_EQ(game::stats_txt(page, "a few words to wrap"_s, false, -1)[get_width]().Real(), width);
        // The two strings differ, so two separate elements are measured. The second is longer and
        // unwrapped, so wrapping at 30 must make the first one narrower.
        EXPECT_LT(game::stats_txt(page, "more words to be wrapped"_s, false, 30)[get_width]().Real(),
                  game::stats_txt(page, "more words to be wrapped other"_s)[get_width]().Real());
    });
}

void ConsentLayoutTest::TheLanguageSelectorStepsAroundTheListWithOneSound()
{
    struct Case {
        const char* from;
        int d;
        const char* to;
    };
    // A step past either end wraps: fr is last and en first. The code xx is not in the list; a
    // step forward from it gives the first language, but a step back gives pl, not the fr that a
    // step back from en gives.
    for (const Case& c : {Case{"fr", 1, "en"}, Case{"en", -1, "fr"}, Case{"en", 1, "de"}, Case{"ru", -1, "br_pt"},
                          Case{"xx", 1, "en"}, Case{"xx", -1, "pl"}}) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.d));
        Run([&] { Select(Value::String(c.from)); });
        // Made anew for each case, after the language has been set, so it holds the sounds of this
        // one step.
        game_test::ShaderRecorder sounds(SoundBuiltins());
        std::string now;
        Run([&] {
            game::stats_lang(c.d);
            now = Value(Value(saved)[selected_lang]).Text();
        });
        EXPECT_EQ(now, c.to);
        // Comparing the whole list fails on a missing sound, a second one or a different one.
        EXPECT_EQ(Played(sounds), std::vector<double>{double(game::snd_punch.index)});
    }
}

// The game's text library measures the texts, the model works out the layout from those measures,
// and the model then compares its result with what stats_layout returned. Each GUI size makes one
// JSON file and one run of the model.
void ConsentLayoutTest::BothFormsFitAndPlaceAsTheModelDoesInEveryLanguage()
{
    const std::vector<std::string> codes = Codes();
    // The count is fixed on purpose of coverage: a language added to the game's list must also be
    // counted here.
    ASSERT_EQ(codes.size(), 15u);
    struct Case {
        int w, h;
    };
    // Base scales 1, 2, 3 and 7; a GUI too short for the box at any scale.
    for (const Case& c : {Case{511, 300}, Case{512, 288}, Case{768, 432}, Case{1920, 1080}, Case{1024, 40}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        SetGui(c.w, c.h);
        const int b = std::max(1, c.w / 256);
        // The file holds w, h and codes, then menu and page with the measures by language and
        // scale, then got_menu and got_page with the game's layouts by language. Each later
        // section is its own string that starts with a comma and is closed only when they are
        // joined.
        std::string json = "{\"w\":" + std::to_string(c.w) + ",\"h\":" + std::to_string(c.h) + ",\"codes\":[";
        for (size_t i = 0; i < codes.size(); ++i) json += (i > 0 ? ",\"" : "\"") + codes[i] + "\"";
        json += "]";
        std::string menu = ",\"menu\":{", page = ",\"page\":{", got_menu = ",\"got_menu\":{",
                    got_page = ",\"got_page\":{";
        for (size_t i = 0; i < codes.size(); ++i) {
            const std::string comma = i > 0 ? "," : "";
            const Value code = Value::String(codes[i].c_str());
            menu += comma + "\"" + codes[i] + "\":{";
            page += comma + "\"" + codes[i] + "\":{";
            Run([&] {
                // Every scale up to the base is measured, because the fit may settle on a smaller
                // one and the model needs the numbers for each candidate. At a width of 1920 that
                // is 7 entries per language and form.
                for (int s = 1; s <= b; ++s) {
                    const std::string sc_comma = s > 1 ? "," : "";
                    // The width offered to the box depends on the GUI and not on s: for 512 it is
                    // floor(368.64) = 368 at every scale.
                    const Value m = game::stats_parts(true, s, code, std::floor(c.w * 0.72));
                    const Value te = game::stats_txt(m, m[t], false, m[tw]);
                    menu += sc_comma + "\"" + std::to_string(s) + "\":{\"cw\":" + JsonNumber(Value(m[cw]).Real()) +
                            ",\"ch\":" + JsonNumber(Value(m[ch]).Real()) + ",\"rh\":" + JsonNumber(Value(m[rh]).Real()) +
                            ",\"tw_w\":" + JsonNumber(te[get_width]().Real()) +
                            ",\"tw_h\":" + JsonNumber(te[get_height]().Real()) + "}";
                    // The margin uses the base scale b and not s, so all candidate scales share
                    // one width: for 768 it is 691 - 28 * 3 = 607.
                    const Value q = game::stats_parts(false, s, code, std::floor(c.w * 0.9) - 28 * b);
                    page += sc_comma + "\"" + std::to_string(s) + "\":{\"cw\":" + JsonNumber(Value(q[cw]).Real()) +
                            ",\"rh\":" + JsonNumber(Value(q[rh]).Real()) + ",\"th\":" + JsonNumber(Value(q[th]).Real()) +
                            ",\"uh\":" + JsonNumber(Value(q[u])[get_height]().Real()) +
                            ",\"aw\":" + JsonNumber(Value(q[aw]).Real()) +
                            ",\"yw\":" + JsonNumber(game::stats_txt(q, q[yes])[get_width]().Real()) +
                            ",\"nw\":" + JsonNumber(game::stats_txt(q, q[no])[get_width]().Real()) + "}";
                }
                // stats_layout takes no language and works from the save data, so the code must be
                // selected before the two calls. The measures above name their language directly
                // and do not depend on this.
                Select(code);
                got_menu += comma + "\"" + codes[i] + "\":" + LayoutJson(game::stats_layout(true), kMenuMembers);
                got_page += comma + "\"" + codes[i] + "\":" + LayoutJson(game::stats_layout(false), kPageMembers);
            });
            menu += "}";
            page += "}";
        }
        json += menu + "}" + page + "}" + got_menu + "}" + got_page + "}}";
        const std::string file = Folder().File("layout_" + std::to_string(c.w) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the model opens it.
        std::ofstream(file) << json;
        // Comparing the whole output puts whatever else the model printed into the failure
        // message.
        EXPECT_EQ(RunConsentModel({"layout", file}), "ok\n");
    }
    Run([] { Select("en"_s); });
}

void ConsentLayoutTest::AFitIsKeptPerGuiSizeAndForTheBoxPerLanguage()
{
    // No case of the model behaviour uses this size, so the first layouts below are fitted here,
    // with the English texts still unchanged.
    SetGui(640, 360);
    double first = 0, again = 0, other_size = 0, page_first = 0, page_again = 0;
    Run([&] {
        Select("en"_s);
        first = Value(game::stats_layout(true)[bw]).Real();
        page_first = Value(game::stats_layout(false)[sc]).Real();
        // Texts that would fit differently: the kept fits stand.
        const Value english = Value(languages)[en];
        const Value english_ui = english[ui];
        english_ui[stats_prompt] = "A much longer question than the one the fit was made for"_s;
        english[language_name] = "An unusually long name for a language"_s;
        // The box is compared by its width and the page by its scale. Were either fitted again,
        // the longer texts could change the result.
        again = Value(game::stats_layout(true)[bw]).Real();
        page_again = Value(game::stats_layout(false)[sc]).Real();
    });
    EXPECT_EQ(again, first);
    EXPECT_EQ(page_again, page_first);
    // One pixel more still gives base scale 2, as 641 / 256 does, so a different box width does
    // not come from a new base scale.
    SetGui(641, 360);
    Run([&] { other_size = Value(game::stats_layout(true)[bw]).Real(); });
    EXPECT_NE(other_size, first) << "a new size fits anew";
    // A language of the list with no fitted scale on the page yet uses 1.
    Run([&] {
        // No fit was ever made for xx, so the page must fall back to a scale instead of reading a
        // missing one.
        Select("xx"_s);
        EXPECT_EQ(Value(game::stats_layout(false)[sc]).Real(), 1);
        Select("en"_s);
    });
}

// The behaviour that overwrites English texts comes after the one that reads the table as the game
// loaded it.
TEST_F(ConsentLayoutTest, TextsMarksAndTheLanguageSelector)
{
    {
        SCOPED_TRACE("TheTextPartsTakeTheLanguagesFontLineHeightAndScales");
        TheTextPartsTakeTheLanguagesFontLineHeightAndScales();
    }
    // A failed ASSERT returns only from the function it stands in, so without this check the next
    // behaviour would run on a game in an unknown state.
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("LineMarksAndShortTextsShapeTheForms");
        LineMarksAndShortTextsShapeTheForms();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("TheLanguageSelectorStepsAroundTheListWithOneSound");
        TheLanguageSelectorStepsAroundTheListWithOneSound();
    }
}

// The model comparison runs first, while the texts are the game's own; the second behaviour leaves
// longer English texts behind.
TEST_F(ConsentLayoutTest, FitsAndPlacesAsTheModelAndKeepsTheFits)
{
    {
        SCOPED_TRACE("BothFormsFitAndPlaceAsTheModelDoesInEveryLanguage");
        BothFormsFitAndPlaceAsTheModelDoesInEveryLanguage();
    }
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("AFitIsKeptPerGuiSizeAndForTheBoxPerLanguage");
        AFitIsKeptPerGuiSizeAndForTheBoxPerLanguage();
    }
}

} // namespace layout_test

} // namespace consent_test
