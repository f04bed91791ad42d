// Layout of left-to-right text against an independent model (layout_model.py
// beside this file): every glyph's x and y, the lines' and pages' glyph
// ranges, the model's bounds, size and fit scale, for a table of texts and
// boxes over DejaVu Sans and over the same font with kerning pairs and left
// offsets of our own.

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace dozadovi_test;
namespace dz = game::dz;
namespace gen = game::dz::gen;

// One row of the case table. RunModel writes these fields to the model's input and Compare writes
// the same fields to the library's element, so a new field has to go to both places or the two
// sides lay out different things. Rows are filled by position: to set the spacing, a row must also
// spell out the five fields between it and the text.
struct Case {
    const char* text;
    double max_width = -1, max_height = -1;
    bool wrap = false, fit = false;
    double max_scale = 1;
    // Must not be empty: both readers look at its last character to tell "150%", passed on as a
    // string, from "20", passed on as the number 20.
    const char* spacing = "100%"; // a number when it has no '%'
    double line_min = -1, line_max = -1;
};

// The model's results are matched to these rows by position alone, so a row can be added anywhere
// without a change elsewhere.
const Case kCases[] = {
    {"Hello world"},
    {"The quick brown fox jumps over the lazy dog", 100, -1, true},
    {"exact fit words here", 60, -1, true},
    {"Supercalifragilisticexpialidocious fits nowhere", 50, -1, true},
    {"ab Supercalifragilistic", 60, -1, true},
    {"trailing spaces   ", 60, -1, true},
    {"ends in a newline\n"},
    {"one\ntwo\n\nfour"},
    {"page one[/page]page two"},
    {"first page line\nsecond\nthird\nfourth", -1, 40, true},
    {"spacing one\ntwo\nthree", -1, -1, false, false, 1, "150%"},
    {"spacing one\ntwo\nthree", -1, -1, false, false, 1, "20"},
    {"heights\nodd and even", -1, -1, false, false, 1, "100%", 15, 20},
    {"heights\nodd and even", -1, -1, false, false, 1, "100%", 30, -1},
    {"[scale,2]big[/scale] small [scaleStack,0.5]tiny[scaleStack,3]more"},
    {"[fa_center]centred line\nand another"},
    {"left [fa_right]right aligned text here", 120, -1, true},
    {"[pin_center]pinned centre text that wraps", 120, -1, true},
    {"[pin_right]pinned right[pin_left]then left", 120, -1, true},
    {"[fa_justify]justified text that wraps over several lines", 90, -1, true},
    {"a[nbsp]b[nbsp,3]c[zwsp]d"},
    {"intro [indent]indented text wraps under its start", 110, -1, true},
    {"[indent]x[/indent] text after an indent stop wraps", 80, -1, true},
    {"off[offset,4,2]set[offsetPop] back [offset,-3]open"},
    {"AVATAR To Wow WAVE"},
    // A kerning pair that starts at a space: the space row's scale is its
    // font's, whatever an earlier text left in that row.
    {"[scale,3]abc"},
    {"a Wa"},
    {"fit this text into a small box please", 80, 30, true, true},
    {"fit", 300, 300, true, true, 2},
    {"a box that fits at no scale at all, not even a tiny one", 1, 1, true, true},
    {"fitting\nWide Words\nWobble", 70, 40, true, true},
    {"fit to 0.6", 0, 0, true, true},
};

// Seventeen significant digits let a double be read back as the same value: 0.1 is written
// 0.10000000000000001. A whole number gets no decimal point, so the code 65 is "65", which
// FontJson uses as a key.
std::string Num(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

class Layout : public DozadoviGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
    }

    // The fallback font, changed by the test: kerning pairs, and left
    // offsets on glyphs that start words.
    static void MakeSynthetic(const Value& font)
    {
        const Value grid = font[dz::__glyph_data_grid];
        const Value glyphs = font[dz::__glyphs_map];
        const Value kerning = font[dz::__kerning_map];
        auto row = [&](int code) { return dz::ds_map_find_value(glyphs, code); };
        dz::ds_grid_set(grid, row('W'), dz::GLYPH_NEG_BEARING, 3);
        dz::ds_grid_set(grid, row('f'), dz::GLYPH_NEG_BEARING, 1.5);
        auto pair = [&](int first, int second, double amount) {
            // The key holds the second character above the low 16 bits and the first one in them:
            // 'A' (65) before 'V' (86) is 86 * 65536 + 65 = 5636161. The order matters, so the
            // pair A-V says nothing about V-A.
            dz::ds_map_set(kerning, integer((int64_t{second} << 16) | first), amount);
        };
        pair('A', 'V', -2);
        pair('T', 'o', -1.5);
        pair(' ', 'W', 1);
        pair('W', 'A', -0.75);
    }

    // The font's table as the model reads it.
    static std::string FontJson(const Value& font)
    {
        const Value grid = font[dz::__glyph_data_grid];
        std::string glyphs;
        const int64_t n = dz::ds_grid_width(grid).Int64();
        for (int64_t i = 0; i < n; ++i) {
            auto p = [&](int k) { return Num(dz::ds_grid_get(grid, i, k).Real()); };
            // Each glyph is an entry keyed by its code, with eight numbers whose place alone tells
            // their meaning, from the x offset to the scale. Moving one here without the same move
            // in the model's reader would feed it wrong sizes.
            glyphs += (i ? ",\"" : "\"") + p(dz::GLYPH_CODEPOINT) + "\": [" + p(dz::GLYPH_OFFSET_X) + "," +
                      p(dz::GLYPH_OFFSET_Y) + "," + p(dz::GLYPH_WIDTH) + "," + p(dz::GLYPH_HEIGHT) + "," +
                      p(dz::GLYPH_LINE_HEIGHT) + "," + p(dz::GLYPH_ADVANCE) + "," + p(dz::GLYPH_NEG_BEARING) + "," +
                      p(dz::GLYPH_SCALE) + "]";
        }
        std::string kerning;
        const Value keys = dz::ds_map_keys_to_array(font[dz::__kerning_map]);
        for (int32_t k = 0; k < keys.ArrayLength(); ++k) {
            const int64_t key = keys[Value(k)].get().Int64();
            const double amount = dz::ds_map_find_value(font[dz::__kerning_map], integer(key)).Real();
            // Takes the packed key apart, first character first: 5636161 becomes the entry
            // "65,86". This must stay the reverse of the packing in MakeSynthetic.
            kerning += (k ? ",\"" : "\"") + std::to_string(key & 0xFFFF) + "," + std::to_string(key >> 16) +
                       "\": " + Num(amount);
        }
        auto list = [](const Value& a) {
            std::string out;
            for (int32_t k = 0; k < a.ArrayLength(); ++k) out += (k ? "," : "") + Num(a[Value(k)].get().Real());
            return "[" + out + "]";
        };
        return "{\"glyphs\": {" + glyphs + "}, \"kerning\": {" + kerning + "}, \"halign_offsets\": " +
               list(font[dz::__halign_offset_array]) + ", \"valign_offsets\": " + list(font[dz::__valign_offset_array]) +
               "}";
    }

    // A newline is written as a backslash and an n because JSON forbids a raw one inside a string.
    // Other control characters are copied as they are, so a case text must not contain them.
    static std::string Quoted(const std::string& s)
    {
        std::string out = "\"";
        for (char c : s) {
            if (c == '\n') {
                out += "\\n";
                continue;
            }
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }

    // Lays out all cases in one run of the model script: font and cases go to a file in the test's
    // folder, and the answer comes back on the script's standard output as a JSON array with one
    // entry per case. The caller owns the result and has to release it. Null comes back when the
    // output does not parse, which includes a script that could not be started.
    json_object* RunModel(const std::string& font)
    {
        std::string cases;
        for (const Case& c : kCases) {
            const std::string spacing = std::string(c.spacing);
            const bool percent = spacing.back() == '%';
            // Percent spacing is quoted and plain spacing is not, so "150%" arrives as a string
            // and 20 as a number, the same two kinds Compare gives the library.
            cases += (cases.empty() ? "" : ",\n") + std::string("{\"text\": ") + Quoted(c.text) +
                     ", \"max_width\": " + Num(c.max_width) + ", \"max_height\": " + Num(c.max_height) +
                     ", \"wrap\": " + (c.wrap ? "true" : "false") + ", \"fit\": " + (c.fit ? "true" : "false") +
                     ", \"max_scale\": " + Num(c.max_scale) + ", \"spacing\": " +
                     (percent ? Quoted(spacing) : spacing) + ", \"line_min\": " + Num(c.line_min) +
                     ", \"line_max\": " + Num(c.line_max) + "}";
        }
        const std::string input = Folder().Path() + "/layout_cases.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the script opens it.
        std::ofstream(input) << "{\"font\": " << font << ",\n\"cases\": [" << cases << "]}";
        const std::string command =
            std::string(LH_PYTHON3) + " " + LH_DOZADOVI_DATA "/../../game/dozadovi/layout_model.py " + input;
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char chunk[4096];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
            // The output is read to its end first, since closing the pipe early would cut the
            // script off. A failing script is reported with EXPECT because ASSERT cannot be used
            // in a function that returns a value.
            EXPECT_EQ(pclose(pipe), 0) << command;
        }
        return json_tokener_parse(output.c_str());
    }

    // An index past the end reads as 0, because json-c returns null for it and turns null into
    // 0.0. A row that is too short is compared as zeros rather than crashing the test.
    static double D(json_object* array, size_t i)
    {
        return json_object_get_double(json_object_array_get_idx(array, i));
    }

    void Compare(bool synthetic)
    {
        std::string font;
        Run([&] {
            const Value data = game::__dozadovi_get_font_data("dozadovi_fallback_font"_s);
            // The font is changed before it is written out, so the model and the builds below see
            // the same kerning and offsets.
            if (synthetic) MakeSynthetic(data);
            font = FontJson(data);
        });
        json_object* expected = RunModel(font);
        ASSERT_NE(expected, nullptr);
        size_t index = 0;
        for (const Case& c : kCases) {
            // The index is raised here, so the first case reads entry 0 of the model's answer but
            // is named "1" and "layout:1".
            json_object* want = json_object_array_get_idx(expected, index++);
            SCOPED_TRACE(std::string("text: ") + c.text + (synthetic ? " (synthetic font)" : ""));
            Run([&] {
                Value e = game::dozadovi(Value::String(c.text), Value::String(std::to_string(index)));
                array_push(kept, e);
                e[dz::__wrap_apply] = c.wrap;
                e[dz::__wrap_max_width] = c.max_width;
                e[dz::__wrap_max_height] = c.max_height;
                e[dz::__wrap_no_pages] = c.fit;
                e[dz::__wrap_max_scale] = c.max_scale;
                const std::string spacing = c.spacing;
                e[dz::__line_spacing] = spacing.back() == '%' ? Value::String(spacing) : Value(std::stod(spacing));
                e[dz::__line_height_min] = c.line_min;
                e[dz::__line_height_max] = c.line_max;
                Value model = New(game::__dozadovi_class_model, e, Value::String("layout:" + std::to_string(index)));
                array_push(kept, model);
                // The generator state is shared by all builds and holds the latest one, so its
                // grids are read before the next case is built.
                const Value state = game::__dozadovi_system()[dz::__generator_state];
                const Value glyphs = state[dz::__glyph_grid], words = state[dz::__word_grid],
                            lines = state[dz::__line_grid];

                json_object* g = json_object_object_get(want, "glyphs");
                // A failed ASSERT leaves only this lambda: the rest of this case is skipped and
                // the next case still runs. The counts come first so that the loop does not index
                // past either side.
                ASSERT_EQ(Value(state[dz::__glyph_count]).Real(), json_object_array_length(g));
                for (size_t i = 0; i < json_object_array_length(g); ++i) {
                    json_object* row = json_object_array_get_idx(g, i);
                    EXPECT_EQ(gen::real_cell(glyphs, i, gen::GLYPH_UNICODE), D(row, 0)) << "glyph " << i;
                    EXPECT_NEAR(gen::real_cell(glyphs, i, gen::GLYPH_X), D(row, 1), 1e-6) << "x of glyph " << i;
                    EXPECT_NEAR(gen::real_cell(glyphs, i, gen::GLYPH_Y), D(row, 2), 1e-6) << "y of glyph " << i;
                }
                json_object* l = json_object_object_get(want, "lines");
                ASSERT_EQ(Value(state[dz::__line_count]).Real(), json_object_array_length(l));
                for (size_t j = 0; j < json_object_array_length(l); ++j) {
                    json_object* range = json_object_array_get_idx(l, j);
                    // The library keeps a line as a range of words, the model as a range of
                    // glyphs. Both ends are inclusive, so a line of words 3 to 5 is compared by
                    // the first glyph of word 3 and the last glyph of word 5.
                    const int64_t ws = gen::int_cell(lines, j, gen::LINE_WORD_START);
                    const int64_t we = gen::int_cell(lines, j, gen::LINE_WORD_END);
                    EXPECT_EQ(gen::real_cell(words, ws, gen::WORD_GLYPH_START), D(range, 0)) << "line " << j;
                    EXPECT_EQ(gen::real_cell(words, we, gen::WORD_GLYPH_END), D(range, 1)) << "line " << j;
                }
                json_object* p = json_object_object_get(want, "pages");
                ASSERT_EQ(Value(model[dz::__pages]).Real(), json_object_array_length(p));
                for (size_t k = 0; k < json_object_array_length(p); ++k) {
                    json_object* range = json_object_array_get_idx(p, k);
                    const Value page = Value(model[dz::__pages_array])[Value(static_cast<int32_t>(k))];
                    EXPECT_EQ(Value(page[dz::__glyph_start]).Real(), D(range, 0)) << "page " << k;
                    EXPECT_EQ(Value(page[dz::__glyph_end]).Real(), D(range, 1)) << "page " << k;
                }
                json_object* b = json_object_object_get(want, "bounds");
                EXPECT_NEAR(Value(model[dz::__min_x]).Real(), D(b, 0), 1e-6);
                EXPECT_NEAR(Value(model[dz::__min_y]).Real(), D(b, 1), 1e-6);
                EXPECT_NEAR(Value(model[dz::__max_x]).Real(), D(b, 2), 1e-6);
                EXPECT_NEAR(Value(model[dz::__max_y]).Real(), D(b, 3), 1e-6);
                json_object* size = json_object_object_get(want, "size");
                EXPECT_NEAR(Value(model[dz::__width]).Real(), D(size, 0), 1e-6);
                EXPECT_NEAR(Value(model[dz::__height]).Real(), D(size, 1), 1e-6);
                // The scale has to agree to within a few units in the last place, far tighter than
                // the positions, so both sides must arrive at the same scale and not just at one
                // close to it.
                EXPECT_DOUBLE_EQ(Value(model[dz::__fit_scale]).Real(),
                                 json_object_get_double(json_object_object_get(want, "fit_scale")));
            });
        }
        // Releases the whole answer; the objects taken out of it above are borrowed and end with
        // it.
        json_object_put(expected);
    }
};

TEST_F(Layout, DejaVuSansAgreesWithTheModel)
{
    Compare(false);
}

TEST_F(Layout, ASyntheticFontWithKerningAndLeftOffsetsAgreesWithTheModel)
{
    Compare(true);
}

} // namespace
