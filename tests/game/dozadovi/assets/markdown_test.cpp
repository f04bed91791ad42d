// Markdown: the style table's checks and their twelve messages, and the
// conversion to the library's markup, byte for byte, with the default
// styles and with the game's own.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/game/dozadovi/assets/AssetsGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_assets_test;

// Drives the Markdown converter through a freshly started library for each test and compares its
// markup with exact expected strings. The fixture's Convert makes one conversion and turns the
// result into a plain string; ExpectAll feeds it tables of examples, one after another, against
// the same running library. The style table lives in the library's shared state, so what a test
// sets there governs its later conversions. The last test goes further and hands random markup to
// the element and model builders, where an error is accepted only if it carries the expected text.
const Var Body{"Body"}, body{"body"}, header1{"header1"}, header2{"header2"}, bold{"bold"}, italic{"italic"},
    quote{"quote"}, link{"link"}, bullet_sprite{"bullet_sprite"}, font{"font"}, color{"color"}, prefix{"prefix"},
    alpha{"alpha"}, suffix{"suffix"};

// A test that sets no styles sees the library's defaults, because SetUp starts the library and
// leaves the style table alone.
class Markdown : public AssetsGame {
protected:
    void SetUp() override
    {
        // The assets go in before the library starts; the tests refer to them later by name, as
        // with "spr_bullet", or by index.
        AddTestAssets();
        ASSERT_TRUE(StartLibrary());
        ClearOutput();
    }

    // The conversion's result, "<undefined>" for undefined.
    std::string Convert(const std::string& text)
    {
        std::string out;
        Run([&] {
            Value result = game::dozadovi_markdown_format(Value::String(text));
            // The length is passed in bytes, not characters, so a two-byte letter such as é comes
            // through whole in the comparison.
            out = is_undefined(result) ? "<undefined>" : std::string(result.Text(), string_byte_length(result).Int());
        });
        return out;
    }

    struct Example {
        std::string markdown;
        std::string markup;
    };
    void ExpectAll(const std::vector<Example>& examples)
    {
        // A mismatch doesn't stop the loop, so one run reports each failing example along with its
        // source text.
        for (const Example& e : examples) EXPECT_EQ(Convert(e.markdown), e.markup) << "«" << e.markdown << "»";
    }
};

TEST_F(Markdown, TheStyleChecksAndTheirMessages)
{
    // The table is a function rather than a value so that its struct is built inside ErrorOf, in
    // the same call that tries to set it.
    struct Case {
        std::function<Value()> table;
        const char* message;
    };
    // Style names are case-sensitive: "Body" is refused here, while "body" is accepted further
    // down. In the messages, the style at fault is named after the property, as in style="link".
    const Case cases[] = {
        {[] { return Value(5); }, "Input was not a struct (datatype=number)"},
        {[] { return Struct({{Body, Struct({})}}); }, "Root struct name \"Body\" not permitted"},
        {[] { return Struct({{bullet_sprite, 12}}); }, "<bullet_sprite> sprite12 does not exist"},
        {[] { return Struct({{bullet_sprite, "snd_click"_s}}); }, "<bullet_sprite> sprite \"snd_click\" is not a sprite"},
        {[] { return Struct({{bullet_sprite, Array(1)}}); },
         "<bullet_sprite> is the wrong datatype. It must be a sprite index or the name of a sprite (datatype=array)"},
        {[] { return Struct({{header1, Array(1)}}); }, "Child struct <header1> must be a struct (datatype=array)"},
        {[] { return Struct({{header1, 3}}); }, "Child struct <header1> must be a struct (datatype=number)"},
        {[] { return Struct({{body, Struct({{font, "fnt_none"_s}})}}); },
         "\"font\" property \"fnt_none\" is not a font (style=\"body\")"},
        {[] { return Struct({{body, Struct({{font, 3}})}}); },
         "Child struct property \"font\" must be the name of a font as a string (datatype=number, style=\"body\")"},
        {[] { return Struct({{link, Struct({{color, "c_red"_s}})}}); },
         "Child struct property \"color\" must be a number (datatype=string, style=\"link\")"},
        {[] { return Struct({{bold, Struct({{bold, 1}})}}); },
         "Child struct property \"bold\" must be <true> or <false> (datatype=number, style=\"bold\")"},
        {[] { return Struct({{italic, Struct({{italic, "yes"_s}})}}); },
         "Child struct property \"italic\" must be <true> or <false> (datatype=string, style=\"italic\")"},
        {[] { return Struct({{quote, Struct({{prefix, 3}})}}); },
         "Child struct property \"prefix\" must be a string (datatype=number, style=\"quote\")"},
        {[] { return Struct({{quote, Struct({{alpha, 1}})}}); },
         "Child struct property <alpha> not permitted (style=quote)"},
    };
    Value before;
    // Read before any refused table is tried, to be compared with the stored table once all of
    // them have been.
    Run([&] { before = State()[__markdown_styles_struct]; });
    for (const Case& c : cases) {
        const std::string error = ErrorOf([&] { game::dozadovi_markdown_set_styles(c.table()); });
        // The message is searched for within the error, so text around it does not matter.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << "\n got: " << error;
    }
    Run([&] {
        EXPECT_EQ(Value(State()[__markdown_styles_struct]), before) << "a refused table is not kept";
        // What passes: undefined members, a bool colour, a sprite by name.
        Value table = Struct({{link, Struct({{color, true}})}, {header1, undefined}, {bullet_sprite, "spr_bullet"_s},
                              {body, Struct({{font, "dozadovi_fallback_font"_s}})}});
        EXPECT_TRUE(game::dozadovi_markdown_set_styles(table).Truth());
        EXPECT_EQ(Value(State()[__markdown_styles_struct]), table) << "the game's own struct";
        // Unchecked when asked: anything is stored.
        EXPECT_TRUE(game::dozadovi_markdown_set_styles(5, true).Truth());
        EXPECT_EQ(Value(State()[__markdown_styles_struct]).Real(), 5);
    });
}

TEST_F(Markdown, TheDefaultStylesAsMarkup)
{
    // Tags are not written where a marker stands but held until later text. In "**bold** text" the
    // closing marker comes before the space, yet [/b] lands after it, giving "[b]bold [/b]text".
    // In "# T\n2024" the heading's closing tags wait until after the first digit, giving
    // "2[/scale][/bi]024". Styles still open when the text ends get no closing tag, so "**bold**"
    // gives just "[b]bold". Nested emphasis switches tags instead of closing them: "**a *b* c**"
    // goes from [b] to [bi] and back to [b].
    ExpectAll({
        {"", ""},
        {"\n  \n\r", "\n  \n\r"},
        {"**bold** text", "[b]bold [/b]text"},
        {"**bold**", "[b]bold"},
        {"# Title\nText", "[scale,1.60][bi]Title\n[/scale][/bi]Text"},
        {"> Quote\nText", "[scale,0.90][d#15198183][i]  [indent]Quote[/indent]\n[/scale][/color][/i]Text"},
        {"- item", "- [indent]item"},
        {"- item\n- more", "- [indent]item[/indent]\n- [indent]more"},
        {"1. one", "1. [indent]one"},
        {"12) two", "12) [indent]two"},
        {"[a](b) c", "[region,b][d#16752607][b]a[/region] [/color][/b]c"},
        {"![a](b)", "[region,b][d#16752607][b]a[/region]"},
        {"a _b_ c", "a [i]b [/i]c"},
        {"a_b_c", "a_b_c"},
        {"\\*x", "*x"},
        {"# T\n2024", "[scale,1.60][bi]T\n2[/scale][/bi]024"},
        {"a # b", "a # b"},
        {"#x", "#x"},
        {"# \nText", "\n[scale,1.60][bi]Text"},
        {"2 * 3", "2  [i]3"},
        {"# **T**", "[scale,1.60][bi]T"},
        {"**a *b* c**", "[b]a [bi]b [b]c"},
        {"#### Four", "[scale,1.20][i]Four"},
        {"# One\n## Two", "[scale,1.60][bi]One\n[scale,1.40][b]Two"},
        {"1.x", "1.x[indent]"},
        {"b\n_a_", "b\n_a"},
        {"[a [b](c)](d)", "[region,c][d#16752607][b]a [b[/region][/color][/b]](d)"},
        {"> a\n> b", "[scale,0.90][d#15198183][i]  [indent]a[/indent]\n[indent]  b"},
        {"é **ü**", "é [b]ü"},
    });
}

TEST_F(Markdown, BrokenMarkdownStaysText)
{
    // The same string stands in the input and in the expected region tag, so a target cut short or
    // altered would fail the comparison.
    const std::string target(5000, 'y');
    // In these literals "text\\" ends in one backslash, with nothing after it to escape, while
    // "\\\\" is two backslashes, the first escaping the second, and so converts to one.
    ExpectAll({
        // An unescaped backslash at the end gives nothing.
        {"text\\", "<undefined>"},
        {"\\\\", "\\"},
        // A "[" with no "](" after it is text; a link never closed keeps
        // its style to the end.
        {"a [b c", "a [b c"},
        {"[a](b) [c", "[region,b][d#16752607][b]a[/region] [/color][/b][c"},
        // A target left open runs to the end of the text and the text stays
        // terminated.
        {"[a](bcd", "[region,bcd][d#16752607][b]a[/region]"},
        {"[a](", "[region,][d#16752607][b]a[/region]"},
        // A delimiter that ends the text takes its tag before the end.
        {"1.", "1.[indent]"},
        {"7)", "7)[indent]"},
        // A target longer than the scratch buffer.
        {"[x](" + target + ")", "[region," + target + "][d#16752607][b]x[/region]"},
        {"*", ""},
        {"_", ""},
        // An escaped character of several bytes is passed over whole; the
        // pending tags land after it, not inside it.
        {"**a** \\\xC3\xA9x", "[b]a \xC3\xA9[/b]x"},
    });
    // The working buffer holds nothing of an earlier, longer text.
    EXPECT_EQ(Convert("ok"), "ok");
}

TEST_F(Markdown, TheGamesStylesReplaceWholeStyles)
{
    // A style given here replaces the default entirely instead of merging with it. The default
    // second-level heading writes [scale,1.40][b]; with only a scale of 2 given, "## T" becomes
    // "[scale,2]T", without the [b]. The first-level heading is not in the table and keeps its
    // default. Bold loses its [b] too and gets a font, a prefix and a suffix; the suffix is held
    // back like a closing tag, so it follows the space in "<a >".
    Run([] {
        game::dozadovi_markdown_set_styles(Struct({{header2, Struct({{scale, 2}})},
                                                   {bullet_sprite, "spr_bullet"_s},
                                                   {bold, Struct({{font, "dozadovi_fallback_font"_s},
                                                                  {prefix, "<"_s},
                                                                  {suffix, ">"_s}})}}));
    });
    ExpectAll({
        {"## T", "[scale,2]T"},
        {"# T", "[scale,1.60][bi]T"},
        {"- a", "[spr_bullet] [indent]a"},
        {"**a** b", "[dozadovi_fallback_font]<a >[/font]b"},
    });
    // The bullet is given by index this time, and the markup still writes the sprite's name.
    Run([] { game::dozadovi_markdown_set_styles(Struct({{bullet_sprite, kBulletSprite}})); });
    ExpectAll({{"* a", "[spr_bullet] [indent]a"}});
}

TEST_F(Markdown, RandomMarkdownConvertsAndBuilds)
{
    // Markers, half-markers and text in random runs, with now and then a
    // long link target: each converts to markup the library can build, or
    // to nothing when it ends in a backslash.
    const std::vector<std::string> pieces = {"**", "*", "_", "#", "# ", "### ", "> ", "- ", "* ", "1. ", "12) ", "[",
                                             "](", "(", ")", "]", "!", "\\", "\n", "\r", " ", "a", "\xC3\xA9", "x"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(20261220);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Lengths run from 0 to 39 pieces, so the empty text can come up as well.
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        // Rounds 7, 57, 107 and so on, six of the 300, end in a link whose long target is never
        // closed.
        if (round % 50 == 7) text += "[t](" + std::string(5000, 'q');
        std::string error = ErrorOf([&] {
            Value markup = game::dozadovi_markdown_format(Value::String(text));
            if (is_undefined(markup)) {
                // Only one direction is checked: undefined requires a final backslash, but a final
                // backslash may still convert when it is itself escaped. The test for empty comes
                // first because back() on an empty string is undefined behaviour.
                EXPECT_TRUE(!text.empty() && text.back() == '\\') << "«" << text << "»";
                return;
            }
            // The pieces include a two-byte letter, and a tag inserted between its bytes would
            // break the encoding. A failed ASSERT leaves only this lambda, so the remaining rounds
            // still run.
            ASSERT_TRUE(markup.IsWellFormedUtf8()) << "«" << text << "»";
            Value element = game::dozadovi(markup);
            Value model = New(game::__dozadovi_class_model, element, "markdown:random"_s);
            game::dozadovi_flush_everything();
        });
        if (error != "<no error>") {
            // Random tags can make markup that the library rejects. Such an error passes only if
            // it contains this text; any other fails the round and shows the Markdown behind it.
            EXPECT_NE(error.find("Rudazivo Divizu"), std::string::npos) << "«" << text << "»: " << error;
        }
    }
}

} // namespace
