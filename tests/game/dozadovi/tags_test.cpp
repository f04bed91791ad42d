// Command tags as the parser applies them: every tag name with the glyph
// rows and control rows it writes, the warnings it traces and the model
// flags it sets; colour codes; effects; events; in-line images; macros with
// no to eight arguments and the fatal ninth; the tags that stop the parse.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;
namespace gen = game::dz::gen;

// The rows every parse begins with: the starting alignment, colour and font.
constexpr int kStartControls = 3;

std::string Hex(int64_t v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%08llx", static_cast<unsigned long long>(v & 0xFFFFFFFF));
    return text;
}

std::string Text(const Value& v)
{
    if (is_undefined(v)) return "u";
    if (is_string(v)) return std::string(v.Text());
    if (is_array(v)) {
        std::string out;
        for (int32_t i = 0; i < v.ArrayLength(); ++i) out += (i ? ";" : "") + Text(v[Value(i)]);
        return out;
    }
    return std::string(string(v).Text());
}

// A macro for the tests: its arguments joined with "+", in brackets, so
// that the text shows how many came and in which order.
FunctionRefInfo join_ref{"qvl_Script_dozadovi_test_join", 0};
Value Script_join(Args args)
{
    std::string text = "(";
    for (int i = 0; i < args.count(); ++i) text += (i ? "+" : "") + Text(args[i]);
    return Value::String(text + ")");
}
RValue* JoinArguments(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_dozadovi_test_join", &join_ref, self, other, result, argc, args, &Script_join);
}

// A macro whose text holds its own tag.
FunctionRefInfo itself_ref{"qvl_Script_dozadovi_test_itself", 0};
Value Script_itself(Args)
{
    return "a[itself]"_s;
}
RValue* Itself(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_dozadovi_test_itself", &itself_ref, self, other, result, argc, args, &Script_itself);
}

// A macro that points the default font's glyph of "a" at its glyph of "b",
// as script code may change a font in the middle of a text.
FunctionRefInfo remap_ref{"qvl_Script_dozadovi_test_remap", 0};
Value Script_remap(Args)
{
    const Value font = game::__dozadovi_get_font_data(Value(game::__dozadovi_system()[__state])[__default_font]);
    const Value glyphs = font[__glyphs_map];
    ds_map_set(glyphs, 97, ds_map_find_value(glyphs, 98));
    return ""_s;
}
RValue* Remap(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_dozadovi_test_remap", &remap_ref, self, other, result, argc, args, &Script_remap);
}

// A macro that makes c_red green, as script code may change a colour in the
// middle of a text.
FunctionRefInfo recolour_ref{"qvl_Script_dozadovi_test_recolour", 0};
Value Script_recolour(Args)
{
    struct_set(game::__dozadovi_config_colours(), "c_red"_s, 65280);
    return ""_s;
}
RValue* Recolour(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_dozadovi_test_recolour", &recolour_ref, self, other, result, argc, args,
                     &Script_recolour);
}

class Tags : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([this] {
            kept = ConstArray();
            Value surface = surface_create(8, 4);
            Value sprite = sprite_create_from_surface(surface, 0, 0, 8, 4, false, false, 0, 0);
            // As a text writes them: their handles' string forms.
            surface_ = string(surface).Text();
            texture_ = string(surface_get_texture(surface)).Text();
            array_push(kept, surface, sprite);
            const Value system = game::__dozadovi_system();
            ds_map_set(system[__external_sprite_map], "spr_tag"_s, sprite);
            ds_map_set(system[__external_sound_map], "snd_tag"_s, 7);
            Value join, itself, remap, recolour;
            MakeMethod(&join.v, JoinArguments, nullptr);
            MakeMethod(&itself.v, Itself, nullptr);
            MakeMethod(&remap.v, Remap, nullptr);
            MakeMethod(&recolour.v, Recolour, nullptr);
            game::dozadovi_add_macro("join"_s, join);
            game::dozadovi_add_macro("itself"_s, itself);
            game::dozadovi_add_macro("remap"_s, remap);
            game::dozadovi_add_macro("recolour"_s, recolour);
        });
        ClearOutput();
    }

    // The text with %s and %t standing for the test's surface and texture.
    std::string Expand(std::string text) const
    {
        for (const auto& [mark, id] : {std::pair{"%s", surface_}, std::pair{"%t", texture_}}) {
            for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 2, id);
        }
        return text;
    }

    // Builds the model; its glyph rows (a printable character as itself,
    // other codes in braces, "*s" after a row drawn at scale s), the control
    // rows after the starting ones ("type:data"), and the model's animation
    // flag and vertical alignment when set. The error, when one stopped it.
    std::string Parse(const std::string& text)
    {
        std::string out;
        const std::string error = ErrorOf([&] {
            Value e = game::dozadovi(Value::String(Expand(text)));
            array_push(kept, e);
            Value model = New(game::__dozadovi_class_model, e, Value::String("tags:" + std::to_string(built_++)));
            array_push(kept, model);
            const Value state = game::__dozadovi_system()[__generator_state];
            const Value glyphs = state[__glyph_grid], controls = state[__control_grid];
            const int64_t n = Value(state[__glyph_count]).Int64() - 1; // the end row left out
            for (int64_t i = 0; i < n; ++i) {
                const int64_t code = gen::int_cell(glyphs, i, gen::GLYPH_UNICODE);
                out += code > 32 && code < 127 ? std::string(1, char(code)) : "{" + std::to_string(code) + "}";
                const double scale = gen::real_cell(glyphs, i, gen::GLYPH_SCALE);
                if (code > 32 && scale != 1) out += "*" + std::string(string(scale).Text());
            }
            out += " |";
            const int64_t c = Value(state[__control_count]).Int64();
            for (int64_t k = kStartControls; k < c; ++k) {
                const int64_t type = gen::int_cell(controls, k, gen::CONTROL_TYPE);
                const Value d = gen::cell(controls, k, gen::CONTROL_DATA);
                std::string shown;
                if (type == gen::CONTROL_COLOUR) {
                    shown = Hex(d.Int64());
                } else if (type == gen::CONTROL_EVENT) {
                    shown = "E(" + Text(d[name]) + (Value(d[data]).ArrayLength() ? ";" : "") + Text(d[data]) + ")";
                } else {
                    shown = Text(d);
                }
                out += " " + std::to_string(type) + ":" + shown;
            }
            if (Value(model[__has_animation]).Truth()) out += " | animated";
            if (Value(model[__valign]).Real() != 0) out += " | valign " + Text(model[__valign]);
        });
        return error == "<no error>" ? out : "error: " + error;
    }

    std::string surface_, texture_;
    int built_ = 0;
};

TEST_F(Tags, EveryTagNameWritesItsRowsAndWarnings)
{
    const struct {
        const char* text;
        const char* rows;
        const char* trace; // a piece of the debug output, or "" for none
    } table[] = {
        // reset, and back to the starting font, colour, alpha and scale
        {"[]x", "x | 3:0 2:ffffffff", ""},
        {"[c_red][wave][scale,2]a[/]x", "a*2x | 2:ff0000ff 3:2 3:0 2:ffffffff | animated", ""},
        {"[/font]x", "x |", ""},
        {"[/f]x", "x |", ""},
        {"[c_red][/colour]x", "x | 2:ff0000ff 2:ffffffff", ""},
        {"[alpha,0.5][c_red][/color]x", "x | 2:7fffffff 2:7f0000ff 2:7fffffff", ""},
        {"[c_red][/c]x", "x | 2:ff0000ff 2:ffffffff", ""},
        {"[alpha,0.5][/alpha]x", "x | 2:7fffffff 2:ffffffff", ""},
        {"[alpha,0.5][/a]x", "x | 2:7fffffff 2:ffffffff", ""},
        {"[scale,2]a[/scale]x", "a*2x |", ""},
        {"[scale,2]a[/s]x", "a*2x |", ""},
        {"a[/page]x", "a{0}x |", ""},
        // scales: relative to the pre-scale, or to the scale in force
        {"[scale]x", "x |", "Not enough parameters for [scale] tag!"},
        {"[scaleStack]x", "x |", "Not enough parameters for [scaleStack] tag!"},
        {"[scale,2][scale,2]x", "x*2 |", ""},
        {"[scaleStack,2][scaleStack,2]x", "x*4 |", ""},
        // alpha
        {"[alpha,0.5]x", "x | 2:7fffffff", ""},
        {"[alpha,7]x", "x | 2:ffffffff", ""},
        {"[alpha,-1]x", "x | 2:00ffffff", ""},
        // alignments: a change after text starts a new line
        {"[fa_left]x", "x |", ""},
        {"[fa_center]x", "x | 1:1", ""},
        {"a[fa_centre]x", "a{10}x | 1:1", ""},
        {"a[fa_right]x", "a{10}x | 1:2", ""},
        {"a\n[fa_right]x", "a{10}x | 1:2", ""},
        {"a[pin_left]x", "a{10}x | 1:3", ""},
        {"[pin_center]x", "x | 1:4", ""},
        {"[pin_centre]x", "x | 1:4", ""},
        {"[pin_right]x", "x | 1:5", ""},
        {"[fa_justify]x", "x | 1:6", ""},
        {"[fa_top]x", "x |", ""},
        {"[fa_middle]x", "x | | valign 1", ""},
        {"[fa_bottom]x", "x | | valign 2", ""},
        // no-break spaces, zero-width space, direction marks
        {"a[nbsp]x", "a{160}x |", ""},
        {"a[nbsp,3]x", "a{160}{160}{160}x |", ""},
        {"a[nbsp,3,4]x", "a{160}x |", ""},
        {"a[nbsp,0]x", "ax |", ""},
        {"a[&nbsp]x", "a{160}x |", ""},
        {"a[nbsp;]x", "a{160}x |", ""},
        {"a[&nbsp;]x", "a{160}x |", ""},
        {"a[zwsp]x", "a{8203}x |", ""},
        {"a[r2l]x", "a{8207}x |", ""},
        {"a[l2r]x", "a{8206}x |", ""},
        // colour cycles
        {"[cycle,10,20]x", "x | 3:128 4:5130 | animated", ""},
        {"[cycle,0]x", "x | 3:128 4:1 | animated", ""},
        {"[cycle,300]x", "x | 3:128 4:300 | animated", ""},
        {"[cycle,1][/cycle]x", "x | 3:128 4:1 3:0 4:u | animated", ""},
        {"[CYCLE]x", "x | 3:128 | animated", ""},
        // styles of a font that has none
        {"[r]x", "x |", "Regular style not set for font \"dozadovi_fallback_font\""},
        {"[/b]x", "x |", "Regular style not set for font \"dozadovi_fallback_font\""},
        {"[/i]x", "x |", "Regular style not set for font \"dozadovi_fallback_font\""},
        {"[/bi]x", "x |", "Regular style not set for font \"dozadovi_fallback_font\""},
        {"[b]x", "x |", "Bold style not set for font \"dozadovi_fallback_font\""},
        {"[i]x", "x |", "Italic style not set for font \"dozadovi_fallback_font\""},
        {"[bi]x", "x |", "Bold-Italic style not set for font \"dozadovi_fallback_font\""},
        // in-line images, regions, indents, offsets
        {"a[surface,%s]x", "a{-2}x |", ""},
        {"a[texture,%t,0,0,16,16]x", "a{-3}x |", ""},
        {"a[spr_tag]x", "a{-1}x |", ""},
        {"[region,a b]x[/region]y", "xy | 5:a b 5:u", ""},
        {"[/region]x", "x | 5:u", ""},
        {"[indent]x[/indent]", "x | 7:u 8:u", ""},
        {"[offset,4]x[offsetPop][offsetPop]", "x |", ""},
        // events
        {"[typistSound,a,b,c,d]x", "x | 0:E(__dozadovi_typist_sound__;typistSound;a;b;c;d)", ""},
        {"[typistSoundPerChar,a,b,c]x", "x | 0:E(__dozadovi_typist_sound_per_char__;typistSoundPerChar;a;b;c)", ""},
        {"[typistSoundPerChar,a,b,c,d]x",
         "x | 0:E(__dozadovi_typist_sound_per_char__;typistSoundPerChar;a;b;c;d)", ""},
        {"[pause]x", "x | 0:E(pause)", ""},
        {"[delay,500]x", "x | 0:E(delay;500)", ""},
        // each event keeps the pieces of its own tag
        {"[delay,500]x[typistSound,a,b,c,d]y[delay,20]z",
         "xyz | 0:E(delay;500) 0:E(__dozadovi_typist_sound__;typistSound;a;b;c;d) 0:E(delay;20)", ""},
        {"[sync]x", "x | 0:E(sync)", ""},
        {"[speed,0.5]x[/speed]", "x | 0:E(speed;0.5) 0:E(/speed)", ""},
        {"[snd_tag,1,2]x", "x | 0:E(__dozadovi_audio_playback__;7)", ""},
        // effects by name, in either case, on and off
        {"[wave]x[/wave]", "x | 3:2 3:0 | animated", ""},
        {"[WAVE]x[/WAVE]", "x | 3:2 3:0 | animated", ""},
        {"[/wave]x", "x | 3:0", ""},
        {"[shake][rainbow][wobble][pulse][wheel]x", "x | 3:4 3:12 3:28 3:60 3:124 | animated", ""},
        {"[jitter][blink][slant]x[/jitter][/BLINK][/slant]", "x | 3:256 3:768 3:1792 3:1536 3:1024 3:0 | animated", ""},
        // a font by name, even the current one
        {"[dozadovi_fallback_font]x", "x | 6:dozadovi_fallback_font", ""},
        // named colours and colour codes
        {"[c_red]x", "x | 2:ff0000ff", ""},
        {"[alpha,0.5][c_lime]x", "x | 2:7fffffff 2:7f00ff00", ""},
        {"[#FF0000]x", "x | 2:ff0000ff", ""},
        {"[$FF0000]x", "x | 2:ff0000ff", ""},
        {"[d#255]x", "x | 2:ff0000ff", ""},
        {"[D$16711680]x", "x | 2:ffff0000", ""},
        {"[#F]x", "x | 2:ff0f0000", ""},
        {"[alpha,0][#GG0000]x", "x | 2:00ffffff 2:00ffffff", "\"GG0000\" could not be converted into a hexcode"},
        {"[d#zz]x", "x | 2:ffffffff", "\"zz\" could not be converted into a decimal"},
        {"[#FF00FF00]x", "x |", "Warning! Unrecognised command tag [#FF00FF00]"},
        // nothing of that name
        {"[foo,1,2]x", "x |", "Warning! Unrecognised command tag [foo,1,2]"},
        // tags whose arguments are refused stop the parse
        {"[region]x", "error: [region] tags must contain a name e.g. [region,This is a region]", ""},
        {"[region,a,b]x", "error: [region] tags must contain a name e.g. [region,This is a region]", ""},
        {"[typistSound,a,b,c]x", "error: [typistSound] tags must use the same number of arguments as .sound()", ""},
        {"[typistSoundPerChar,a,b]x",
         "error: [typistSoundPerChar] tags must use the same number of arguments as .sound_per_char()", ""},
        {"[fa_top]a[fa_bottom]x", "error: In-line vertical alignment cannot be set more than once", ""},
    };
    for (const auto& row : table) {
        ClearOutput();
        std::string got = Parse(row.text);
        // The library's error names itself before its message.
        if (got.rfind("error: ", 0) == 0) {
            const std::string message = std::string(row.rows).substr(7);
            EXPECT_NE(got.find(message), std::string::npos) << row.text << "\n" << got << "\n" << message;
            continue;
        }
        EXPECT_EQ(got, row.rows) << row.text;
        if (*row.trace != '\0') {
            EXPECT_NE(Output().find(row.trace), std::string::npos) << row.text << "\n" << Output();
        } else {
            EXPECT_EQ(Output().find("VovovivaRO"), std::string::npos) << row.text << "\n" << Output();
        }
    }
}

TEST_F(Tags, AnAlignmentRightAfterANewlineAppliesFromThatNewline)
{
    EXPECT_EQ(Parse("a\n[fa_right]x"), "a{10}x | 1:2");
    Run([] {
        const Value state = game::__dozadovi_system()[__generator_state];
        const Value glyphs = state[__glyph_grid];
        // The newline (row 1) counts the alignment row, written after it.
        EXPECT_EQ(gen::int_cell(glyphs, 1, gen::GLYPH_CONTROL_COUNT), kStartControls + 1);
        EXPECT_EQ(gen::int_cell(glyphs, 0, gen::GLYPH_CONTROL_COUNT), kStartControls);
    });
}

TEST_F(Tags, MacrosTakeNoToEightArgumentsAndTheirTextIsParsed)
{
    const struct {
        const char* text;
        const char* rows;
    } table[] = {
        {"[join]", "() |"},
        {"[join,a]", "(a) |"},
        {"[join,a,b]", "(a+b) |"},
        {"[join,1,2,3]", "(1+2+3) |"},
        {"[join,1,2,3,4]", "(1+2+3+4) |"},
        {"[join,1,2,3,4,5]", "(1+2+3+4+5) |"},
        {"[join,1,2,3,4,5,6]", "(1+2+3+4+5+6) |"},
        {"[join,1,2,3,4,5,6,7]", "(1+2+3+4+5+6+7) |"},
        {"[join,1,2,3,4,5,6,7,8]", "(1+2+3+4+5+6+7+8) |"},
        // tags in the macro's text are applied, and the text after the
        // macro's tag follows its text
        {"<[join,[c_red]]>", "<()> | 2:ff0000ff"},
    };
    for (const auto& row : table) EXPECT_EQ(Parse(row.text), row.rows) << row.text;
    const std::string ninth = Parse("[join,1,2,3,4,5,6,7,8,9]");
    EXPECT_NE(ninth.find("Macro argument count 10 unsupported"), std::string::npos) << ninth;
    // A macro whose text holds its own tag stops with the library's error.
    const std::string endless = Parse("[itself]");
    EXPECT_NE(endless.find("expanded more than"), std::string::npos) << endless;
}

// The glyphs a text has already used are looked up again after a macro ran:
// its script code may have changed the font under the parse.
TEST_F(Tags, AGlyphIsFoundAfreshAfterAMacroChangedTheFont)
{
    Value glyphs, a;
    Run([&] {
        glyphs = game::__dozadovi_get_font_data(Value(game::__dozadovi_system()[__state])[__default_font])[__glyphs_map];
        a = ds_map_find_value(glyphs, 97);
    });
    EXPECT_EQ(Parse("aa[remap]a"), "aab |");
    Run([&] { ds_map_set(glyphs, 97, a); });
    EXPECT_EQ(Parse("aa"), "aa |");
}

// A tag that comes again in one text does again what it did the first
// time, and is looked up afresh once script code has run (a macro that
// changed the colour it names); a number that is none is traced each time.
TEST_F(Tags, ARepeatedTagDoesWhatItsTablesNowSay)
{
    EXPECT_EQ(Parse("[c_red]a[scale,2]b[/s][c_lime]c[c_red]d[scale,2]e[/s]"),
              "ab*2cde*2 | 2:ff0000ff 2:ff00ff00 2:ff0000ff");
    EXPECT_EQ(Parse("[c_red]a[recolour][c_red]b"), "ab | 2:ff0000ff 2:ff00ff00");
    Run([] { struct_set(game::__dozadovi_config_colours(), "c_red"_s, 255); });
    EXPECT_EQ(Parse("[c_red]a"), "a | 2:ff0000ff");

    ClearOutput();
    EXPECT_EQ(Parse("[scale,x]a[scale,x]b"), "ab |");
    const std::string output = Output();
    size_t traced = 0;
    for (size_t at = 0; (at = output.find("is not a number", at)) != std::string::npos; ++at) ++traced;
    EXPECT_EQ(traced, 2u) << output;
}

} // namespace
