// The text library's script handling on fonts with those scripts: Arabic
// shaping and Thai mark placement as one table of glyph rows, the Krutidev
// tables, and the Devanagari step on its own cases and against an
// independent model of its five passes (devanagari_model.py) over random
// Devanagari texts.

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/dozadovi/DozadoviModel.h"
#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;
namespace gen = game::dz::gen;

// Krutidev code 0x64 (100) is therefore found at 65635 in the grid and in the traces. The shift is
// 65535 and not 65536, so the low 16 bits of a moved code are one less than the code itself.
constexpr int64_t O = 65535; // where a Krutidev font keeps its glyphs

const char* kKrutidevFont = "fnt_dz_krutidev";
const char* kPlainFont = "fnt_dz_plain"; // Latin and curly quotes, no "?"

const Builtin ds_map_size{"ds_map_size"};

// Encodes one code point in one to three bytes: 0x0915 gives E0 A4 95. Code points above 0xFFFF
// would need a fourth byte, which is not written here, so callers stay within 16 bits.
std::string Utf8(int64_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Text(std::initializer_list<int64_t> cps)
{
    std::string out;
    for (int64_t cp : cps) out += Utf8(cp);
    return out;
}

// Turns a list of codes into one line such as "64 6b", so that a failed comparison prints both
// sequences whole and in hex like the tables. An empty list gives an empty string.
std::string Hex(const std::vector<int64_t>& codes)
{
    std::string out;
    char item[24];
    for (int64_t c : codes) {
        std::snprintf(item, sizeof item, "%s%llx", out.empty() ? "" : " ", static_cast<long long>(c));
        out += item;
    }
    return out;
}

// Builds a text with the library and copies out the glyph rows it leaves, on four added fonts
// whose ranges are chosen for the cases. The tests compare the codes, control counts, positions
// and scales in those copies, and the trace output for characters a font lacks.
class Scripts : public DozadoviGame {
protected:
    void SetUp() override
    {
        FontSpec arabic = Font("fnt_dz_arabic");
        // Besides the letters the font needs the shaped forms at 0xFE70 to 0xFEFF, because shaping
        // replaces letter codes with those. The Hebrew block is here too, so the Hebrew cases can
        // use the same font.
        arabic.ranges = {{32, 126}, {0x0590, 0x05FF}, {0x0600, 0x06FF}, {0xFE70, 0xFEFF}};
        AddFont(arabic);
        FontSpec thai = Font("fnt_dz_thai");
        thai.file = "/usr/share/fonts/truetype/tlwg/Loma.ttf";
        // The placed marks that the Thai cases expect, such as 0xF70A, lie in 0xF700 to 0xF71A.
        thai.ranges = {{32, 126}, {0x0E00, 0x0E7F}, {0xF700, 0xF71A}};
        AddFont(thai);
        FontSpec krutidev = Font(kKrutidevFont);
        krutidev.ranges = {{32, 126}, {160, 255}};
        for (int cp : {0x0152, 0x0160, 0x0192, 0x02C6, 0x2013, 0x2014, 0x201A, 0x201E, 0x2020, 0x2021, 0x2026,
                       0x2030, 0x2039}) {
            krutidev.ranges.push_back({cp, cp});
        }
        krutidev.tags = {"dozadovi krutidev"};
        AddFont(krutidev);
        FontSpec plain = Font(kPlainFont);
        // The gap at 63 leaves out the question mark. A converted code missing from this font then
        // has no substitute and its row is removed, while in a font that has the mark the row
        // shows 63.
        plain.ranges = {{32, 62}, {64, 126}, {0x2018, 0x201D}};
        AddFont(plain);
        // The fonts are added before the library starts, and the output is cleared last so that
        // messages from the start are not picked up by Traced.
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
        ClearOutput();
    }

    // What the generator left for a text: its glyph rows (the end row last).
    struct Rows {
        // Each list has one entry per glyph row, so index i means the same row in all of them.
        // When the build itself fails the lists stay empty and error holds the message.
        std::vector<int64_t> codes, controls;
        std::vector<double> y, font_height, scale;
        std::string error = "<no error>";
        Value model;
    };
    Rows Build(const std::string& text)
    {
        Rows rows;
        rows.error = ErrorOf([&] {
            Value e = game::dozadovi(Value::String(text));
            array_push(kept, e);
            // Each build gets its own model name from the counter, even for a repeated text, so a
            // model made earlier cannot be found under the same name.
            rows.model = New(game::__dozadovi_class_model, e, Value::String("scripts:" + std::to_string(built_++)));
            array_push(kept, rows.model);
            // The generator's state is shared and the next build overwrites it, so the rows are
            // copied out now, within the same call that made the model.
            const Value state = game::__dozadovi_system()[__generator_state];
            const Value glyphs = state[__glyph_grid];
            const int64_t n = Value(state[__glyph_count]).Int64();
            for (int64_t i = 0; i < n; ++i) {
                rows.codes.push_back(gen::int_cell(glyphs, i, gen::GLYPH_UNICODE));
                rows.controls.push_back(gen::int_cell(glyphs, i, gen::GLYPH_CONTROL_COUNT));
                rows.y.push_back(gen::real_cell(glyphs, i, gen::GLYPH_Y));
                rows.font_height.push_back(gen::real_cell(glyphs, i, gen::GLYPH_FONT_HEIGHT));
                rows.scale.push_back(gen::real_cell(glyphs, i, gen::GLYPH_SCALE));
            }
        });
        return rows;
    }
    // The codes of a text's rows without the end row.
    std::vector<int64_t> Codes(const std::string& text)
    {
        Rows rows = Build(text);
        EXPECT_EQ(rows.error, "<no error>") << text;
        // Drops the end row, whose code is 0. The check for an empty list covers a failed build,
        // where EXPECT has reported the error but the function goes on.
        if (!rows.codes.empty()) rows.codes.pop_back();
        return rows.codes;
    }
    bool Flag(const Rows& rows, const Var& flag)
    {
        bool set = false;
        Run([&] { set = Value(rows.model[flag]).Truth(); });
        return set;
    }

    // The codes traced as missing from their fonts since the last
    // ClearOutput, in order ("?" among them when with_question).
    std::vector<int64_t> Traced(bool with_question) const
    {
        std::vector<int64_t> codes;
        const std::string out = Output();
        const std::string mark = "Couldn't find glyph data for character code ";
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
            // The conversion stops at the first character that is no digit, so "65635 (" yields
            // 65635.
            const int64_t code = std::stoll(out.substr(at + mark.size()));
            // When a font lacks a code and the question mark as well, 63 may be traced too. The
            // case tables leave it out and the model's list includes it, so the caller chooses.
            if (with_question || code != 63) codes.push_back(code);
        }
        return codes;
    }

    int built_ = 0;
};

// Arabic contextual forms, lam-alef, harakat and Thai marks: the codes of the
// glyph rows each text leaves.
TEST_F(Scripts, ArabicAndThaiTextsTakeTheirShapedForms)
{
    // Texts are in reading order, and one row can replace two letters: lam and alef become the
    // single code 0xFEFB. Beh shows how the neighbours choose a form: 0xFE8F alone, 0xFE91 before
    // a joining letter, 0xFE92 between two, 0xFE90 after one. Harakat keep their own rows and do
    // not break the joining, though one between lam and alef prevents the ligature.
    const struct {
        const char* what;
        std::string text;
        std::vector<int64_t> codes;
    } table[] = {
        {"lam-alef after a space", "[fnt_dz_arabic] " + Text({0x0644, 0x0627}), {32, 0xFEFB}},
        {"lam-alef after a joining beh", "[fnt_dz_arabic]" + Text({0x0628, 0x0644, 0x0627}), {0xFE91, 0xFEFC}},
        {"lam-alef with hamza, madda, hamza below",
         "[fnt_dz_arabic]" + Text({0x0644, 0x0623, 32, 0x0644, 0x0622, 32, 0x0644, 0x0625}),
         {0xFEF7, 32, 0xFEF5, 32, 0xFEF9}},
        {"a haraka between lam and alef: no ligature", "[fnt_dz_arabic]" + Text({0x0644, 0x064E, 0x0627}),
         {0xFEDF, 0x064E, 0xFE8E}},
        {"letters join through harakat", "[fnt_dz_arabic]" + Text({0x0628, 0x064E, 0x0650, 0x0628, 0x0628}),
         {0xFE91, 0x064E, 0x0650, 0xFE92, 0xFE90}},
        {"a space ends the joining", "[fnt_dz_arabic]" + Text({0x0628, 32, 0x0628}), {0xFE8F, 32, 0xFE8F}},
        {"a tag without a row: the letter before it ends, the one after joins on",
         "[fnt_dz_arabic]" + Text({0x0628}) + "[/c]" + Text({0x0628}), {0xFE8F, 0xFE90}},
        {"alef joins only backward", "[fnt_dz_arabic]" + Text({0x0627, 0x0628, 0x0627, 0x0628}),
         {0xFE8D, 0xFE91, 0xFE8E, 0xFE8F}},
        {"a digit has no forms", "[fnt_dz_arabic]" + Text({0x0628, 0x0661}), {0xFE8F, 0x0661}},
        {"Hebrew is written unchanged", "[fnt_dz_arabic]" + Text({0x05D0, 0x05D1}), {0x05D0, 0x05D1}},
        {"mai ek over a plain consonant", "[fnt_dz_thai]" + Text({0x0E01, 0x0E48}), {0x0E01, 0xF70A}},
        {"mai ek over po pla", "[fnt_dz_thai]" + Text({0x0E1B, 0x0E48}), {0x0E1B, 0xF705}},
        {"mai ek over po pla before sara am", "[fnt_dz_thai]" + Text({0x0E1B, 0x0E48, 0x0E33, 0x0E01}),
         {0x0E1B, 0xF713, 0xF711, 0x0E32, 0x0E01}},
        {"mai ek over po pla before nikhahit", "[fnt_dz_thai]" + Text({0x0E1B, 0x0E48, 0x0E4D}),
         {0x0E1B, 0xF713, 0xF711}},
        {"mai ek before sara am over a plain consonant", "[fnt_dz_thai]" + Text({0x0E01, 0x0E48, 0x0E33}),
         {0x0E01, 0x0E48, 0x0E33}},
        {"a tone mark placed from the consonant under a lower vowel",
         "[fnt_dz_thai]" + Text({0x0E01, 0x0E38, 0x0E48}), {0x0E01, 0x0E38, 0xF70A}},
        {"a tone mark over an upper vowel stays", "[fnt_dz_thai]" + Text({0x0E01, 0x0E34, 0x0E48}),
         {0x0E01, 0x0E34, 0x0E48}},
        {"sara i after po pla", "[fnt_dz_thai]" + Text({0x0E1B, 0x0E34}), {0x0E1B, 0xF701}},
        {"sara u after to patak", "[fnt_dz_thai]" + Text({0x0E0F, 0x0E38}), {0x0E0F, 0xF718}},
        {"yo ying before sara u", "[fnt_dz_thai]" + Text({0x0E0D, 0x0E38}), {0xF70F, 0x0E38}},
        {"tho than before sara uu", "[fnt_dz_thai]" + Text({0x0E10, 0x0E39}), {0xF700, 0x0E39}},
        {"a tone mark first in the text", "[fnt_dz_thai]" + Text({0x0E48}), {0x0E48}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(Hex(Codes(row.text)), Hex(row.codes)) << row.what;
    }

    // The script flags, and the direction they give.
    const Rows arabic = Build("[fnt_dz_arabic]" + Text({0x0628}));
    EXPECT_TRUE(Flag(arabic, __has_arabic));
    EXPECT_TRUE(Flag(arabic, __has_r2l));
    EXPECT_FALSE(Flag(arabic, __has_thai));
    // Hebrew takes no shaped forms but is right to left too, so the direction flag must not depend
    // on the Arabic one.
    const Rows hebrew = Build("[fnt_dz_arabic]" + Text({0x05D0}));
    EXPECT_TRUE(Flag(hebrew, __has_hebrew));
    EXPECT_TRUE(Flag(hebrew, __has_r2l));
    EXPECT_FALSE(Flag(hebrew, __has_arabic));
    const Rows thai = Build("[fnt_dz_thai]" + Text({0x0E01}));
    EXPECT_TRUE(Flag(thai, __has_thai));
    EXPECT_FALSE(Flag(thai, __has_r2l));
}

// A shadda over lam (in any of its forms) is raised by 0.17 of the font's
// height; over beh, or with a mark between, it is not.
TEST_F(Scripts, AShaddaOverLamIsRaised)
{
    // Returns the mark's y and the font height of its row. The code check guards the row number:
    // without it a wrong index would compare some other glyph. The at() calls throw if the build
    // left too few rows.
    auto shadda_y = [&](std::initializer_list<int64_t> cps, size_t row) {
        const Rows rows = Build("[fnt_dz_arabic]" + Text(cps));
        EXPECT_EQ(rows.codes.at(row), 0x0651);
        return std::pair{rows.y.at(row), rows.font_height.at(row)};
    };
    const auto [beh_y, height] = shadda_y({0x0628, 0x0651}, 1);
    // With a height of 0 the raised and unraised positions would be equal and the checks below
    // would prove nothing.
    ASSERT_GT(height, 0);
    // The y axis grows downwards, so raising subtracts: at a font height of 20 the mark moves up
    // by 3.4.
    EXPECT_NEAR(shadda_y({0x0644, 0x0651}, 1).first, beh_y - 0.17 * height, 1e-9);
    EXPECT_NEAR(shadda_y({0x0628, 0x0644, 0x0651, 0x0628}, 2).first, beh_y - 0.17 * height, 1e-9);
    EXPECT_NEAR(shadda_y({0x0644, 0x064E, 0x0651}, 2).first, beh_y, 1e-9);
}

// Naming the same alignment again is accepted; a different one after the first stops the build
// with an error.
TEST_F(Scripts, InLineVerticalAlignmentIsSetOnce)
{
    EXPECT_EQ(Build("[fa_middle]a[fa_middle]b").error, "<no error>");
    EXPECT_NE(Build("[fa_top]a[fa_bottom]b").error.find("In-line vertical alignment cannot be set more than once"),
              std::string::npos);
}

// The lookup map's 169 sequences and the matra set's 14 signs.
TEST_F(Scripts, KrutidevTablesHoldTheirSequences)
{
    Run([] {
        const Value lookup = game::__dozadovi_system()[__krutidev_lookup_map];
        const Value matras = game::__dozadovi_system()[__krutidev_matra_lookup_map];
        ASSERT_EQ(ds_map_size(lookup).Int64(), 169);
        EXPECT_EQ(ds_map_size(matras).Int64(), 14);

        // Keys by their number of characters, values by their number of codes.
        std::map<int, int> key_lengths, value_lengths;
        const Value keys = ds_map_keys_to_array(lookup);
        for (int32_t i = 0; i < keys.ArrayLength(); ++i) {
            const Value key = keys[i];
            // Four 16-bit codes need up to 64 bits, more than the 53 a double holds exactly. As
            // doubles, two long keys that differ only in their first code could fall together, so
            // each key must be a 64-bit integer.
            EXPECT_EQ(key.Kind(), static_cast<uint32_t>(KIND_INT64));
            int length = 0;
            // Counts the 16-bit parts by shifting them out: 0x094D0915 takes two turns. The
            // unsigned type brings in zeros, so the loop ends for any key.
            for (uint64_t k = static_cast<uint64_t>(key.Int64()); k != 0; k >>= 16) ++length;
            ++key_lengths[length];
            ++value_lengths[Value(ds_map_find_value(lookup, key)).ArrayLength()];
        }
        // Both sets of counts add up to 169: 91 + 39 + 35 + 4 by key length and 134 + 30 + 5 by
        // value length. An entry added to the lookup map changes one count in each set and the
        // total above.
        EXPECT_EQ(key_lengths, (std::map<int, int>{{1, 91}, {2, 39}, {3, 35}, {4, 4}}));
        EXPECT_EQ(value_lengths, (std::map<int, int>{{1, 134}, {2, 30}, {3, 5}}));

        // Packs the first code into the lowest 16 bits, so 0x0915, 0x094D becomes 0x094D0915. At
        // most four codes fit.
        auto pack = [](std::initializer_list<int64_t> cps) {
            uint64_t key = 0;
            int shift = 0;
            for (int64_t cp : cps) {
                key |= static_cast<uint64_t>(cp) << shift;
                shift += 16;
            }
            return integer(static_cast<int64_t>(key));
        };
        // A sequence without an entry gives an empty string instead of an error, which is what the
        // table's last row expects.
        auto codes = [&](std::initializer_list<int64_t> cps) {
            std::vector<int64_t> out;
            const Value found = ds_map_find_value(lookup, pack(cps));
            for (int32_t i = 0; is_array(found) && i < found.ArrayLength(); ++i) out.push_back(Value(found[i]).Int64());
            return Hex(out);
        };
        const struct {
            std::initializer_list<int64_t> unicode;
            std::vector<int64_t> krutidev;
        } table[] = {
            {{0x0915}, {0x64}},
            {{0x0915, 0x094D, 0x0937}, {0x7B, 0x6B}},
            {{0x0924, 0x094D, 0x0924, 0x094D}, {0xD9}},
            {{0x0915, 0x094D, 0x0937, 0x094D}, {0x7B}},
            {{0x0924, 0x094D, 0x0930, 0x094D}, {0xAB}},
            {{0x092E, 0x094D, 0x092E, 0x094D}, {0x45, 0x65, 0x7E}},
            {{0x0922, 0x094D, 0x0930}, {0x3C, 0xAA, 0xAA}},
            {{0x002D}, {0x26}},
            {{0x00B5}, {0x26}},
            {{0x092B, 0x094D}, {0xB6}},
            {{0x092B, 0x093C, 0x094D}, {0xB6}},
            {{0x0931}, {0x6A}},
            {{0x0930}, {0x6A}},
            {{0x0078}, {0xDB}},
            {{0x0949}, {0x201A}},
            {{0x0911}, {0x76, 0x201A}},
            // Differs from the four-character key of U+092E U+094D U+092E
            // U+094D in its first code only: no key of its own.
            {{0x0938, 0x094D, 0x092E, 0x094D}, {}},
        };
        for (const auto& row : table) EXPECT_EQ(codes(row.unicode), Hex(row.krutidev)) << Hex(row.unicode);

        EXPECT_TRUE(Value(ds_map_exists(matras, 0x3A)).Truth());
        EXPECT_FALSE(Value(ds_map_exists(matras, 0x0903)).Truth());
        for (int64_t sign : {0x0901, 0x0902, 0x093E, 0x093F, 0x0943, 0x0945, 0x094C}) {
            EXPECT_TRUE(Value(ds_map_exists(matras, sign)).Truth()) << sign;
        }
    });
}

// The Devanagari step on its cases: reordering, reph, substitution that
// shrinks and grows the rows, quotes, characters converted wherever they
// stand, and the faults it avoids.
TEST_F(Scripts, DevanagariTextsBecomeKrutidevRows)
{
    // A prefix picks the font for what follows it. In the first case 0x0915, 0x093F is ka and sign
    // i: the sign goes to the front and both become Krutidev codes, 102 and 0x64, each raised by
    // O.
    const std::string kd = std::string("[") + kKrutidevFont + "]";
    const std::string plain = std::string("[") + kPlainFont + "]";
    // codes: the rows left; traced: the codes the look-up found in no font
    // (their rows removed), in order.
    const struct {
        const char* what;
        std::string text;
        // In the reph case 0x0930, 0x094D, 0x0915, 0x093E the first two codes turn into 90, which
        // lands behind ka and aa: 0x64, 0x6B, 90. A page break keeps a row of its own with code 0.
        std::vector<int64_t> codes;
        std::vector<int64_t> traced;
    } table[] = {
        {"ka and sign i: the sign first", kd + Text({0x0915, 0x093F}), {102 + O, 0x64 + O}, {}},
        {"ka, nukta, sign i", kd + Text({0x0915, 0x093C, 0x093F}), {102 + O, 0x64 + O}, {}},
        {"ka, virama, ssa, sign i: the sign before ssa", kd + Text({0x0915, 0x094D, 0x0937, 0x093F}),
         {0x44 + O, 102 + O, 0x22 + O, 0x6B + O}, {}},
        {"ra, virama, ka, aa: the reph behind the cluster", kd + Text({0x0930, 0x094D, 0x0915, 0x093E}),
         {0x64 + O, 0x6B + O, 90 + O}, {}},
        {"a reph past two matras", kd + Text({0x0930, 0x094D, 0x0915, 0x0947, 0x0902, 0x0915}),
         {0x64 + O, 0x73 + O, 0x61 + O, 90 + O, 0x64 + O}, {}},
        {"a nukta letter splits", kd + Text({0x0958}), {0x64 + O}, {}},
        {"a nukta letter before sign i", kd + Text({0x095B, 0x093F}), {102 + O, 0x74 + O}, {}},
        {"four codes to one", kd + Text({0x0924, 0x094D, 0x0924, 0x094D, 0x0915}), {0xD9 + O, 0x64 + O}, {}},
        {"one code to three", kd + Text({0x0913, 0x0915}), {0x76 + O, 0x6B + O, 0x73 + O, 0x64 + O}, {}},
        {"mma, virama: three codes", kd + Text({0x092E, 0x094D, 0x092E, 0x094D}), {0x45 + O, 0x65 + O, 0x7E + O},
         {}},
        // Its four-code key lies within 128 of mma's, above 2^53.
        {"sa, virama, ma, virama is no mma", kd + Text({0x0938, 0x094D, 0x092E, 0x094D}), {0x4C + O, 0x45 + O},
         {}},
        {"ra and virama at the end of the text stay", kd + Text({0x0915, 0x0930, 0x094D}),
         {0x64 + O, 0x6A + O, 0x7E + O}, {}},
        {"a page break between two letters stays", kd + Text({0x0915}) + "[/page]" + Text({0x0916}),
         {0x64 + O, 0, 0x5B + O, 0x6B + O}, {}},
        {"a virama first, before sign i", kd + Text({0x094D, 0x093F}), {102 + O, 0x7E + O}, {}},
        {"a character the table lacks is removed", kd + Text({0x0915, 0x0960, 0x0916}),
         {0x64 + O, 0x5B + O, 0x6B + O}, {0x0960}},
        {"straight quotes open and close", plain + "'" + Text({0x0915}) + "' \"" + Text({0x0915}) + "\"", {32},
         {94 + O, 0x64 + O, 189 + O, 223 + O, 0x64 + O, 222 + O}},
        {"curly quotes", plain + Text({0x201C, 0x201D, 0x2018, 0x2019, 0x0915}), {},
         {222 + O, 223 + O, 94 + O, 42 + O, 0x64 + O}},
        {"punctuation and x are converted in Latin words too", plain + Text({0x0915}) + " (x), a.", {32, 32, 'a'},
         {0x64 + O, 0xBC + O, 0xDB + O, 0xBD + O, 0x5D + O, 0x2D + O}},
        {"converted codes a Latin font lacks show its question mark", "?" + Text({0x0915}), {63, 63},
         {0x5C + O, 0x64 + O}},
    };
    for (const auto& row : table) {
        // Traced reads everything since the last clear, so each case has to start with an empty
        // output.
        ClearOutput();
        EXPECT_EQ(Hex(Codes(row.text)), Hex(row.codes)) << row.what;
        EXPECT_EQ(Hex(Traced(false)), Hex(row.traced)) << row.what;
    }

    // Rows beyond what the parser made room for: 400 characters of three
    // codes each.
    std::string vowels = kd;
    for (int i = 0; i < 400; ++i) vowels += Text({0x0913});
    const std::vector<int64_t> grown = Codes(vowels);
    ASSERT_EQ(grown.size(), 1200u);
    for (size_t i = 0; i < grown.size(); i += 3) {
        ASSERT_EQ(Hex({grown[i], grown[i + 1], grown[i + 2]}), Hex({0x76 + O, 0x6B + O, 0x73 + O})) << i;
    }

    // The end row is last, its control count that of the row before it.
    const Rows rows = Build(kd + Text({0x0913}) + "[/c]");
    ASSERT_EQ(rows.codes.size(), 4u);
    EXPECT_EQ(rows.codes.back(), 0);
    EXPECT_EQ(rows.controls.back(), rows.controls[2]);
    // Rows that one character grew into share its control count, here rows 0 and 1.
    EXPECT_EQ(rows.controls[1], rows.controls[0]);

    // A visible row takes its font's own glyph data again: the scale of
    // step 2 is gone.
    const Rows scaled = Build("[scale,2]a" + kd + Text({0x0915}));
    ASSERT_GE(scaled.codes.size(), 2u);
    EXPECT_EQ(scaled.codes[0], 'a');
    EXPECT_EQ(scaled.scale[0], 1);
    // The same tag without Devanagari keeps its scale of 2, which shows that the 1 above comes
    // from the Devanagari step.
    const Rows latin = Build("[scale,2]a");
    EXPECT_EQ(latin.scale.at(0), 2);

    // The diagnostic shows the glyph grid in Krutidev codes.
    Codes(kd + Text({0x0915, 0x093F, 0x0930, 0x094D, 0x0915, 0x093E}));
    // The grid still holds the text just built, so this must come before any other build. Ka and
    // sign i give "fd"; ra, virama, ka and aa give "dkZ", with the reph last.
    Run([] {
        const Value glyphs = game::__dozadovi_system()[__generator_state][__glyph_grid];
        EXPECT_EQ(std::string(Value(game::__dozadovi_debug_krutidev(glyphs)).Text()), "fddkZ");
    });

    // The trace names the font.
    ClearOutput();
    Codes(plain + Text({0x0915}));
    // 65635 is 0x64 + 65535: the trace reports the converted code, not the 0x0915 of the text.
    EXPECT_NE(Output().find("Couldn't find glyph data for character code 65635 ("), std::string::npos) << Output();
    EXPECT_NE(Output().find(") in font \"fnt_dz_plain\""), std::string::npos);
}

// Random Devanagari texts over three fonts (one of them Krutidev), with
// colour tags, page breaks and font changes between the letters, against
// the model.
TEST_F(Scripts, DevanagariStepMatchesTheModelOnRandomTexts)
{
    // The model gets the codes each font holds and whether the font is Krutidev, so it can work
    // out by itself which codes are missing. It also needs the font a text starts in, read here
    // from the element of an empty text, since letters may come before any font tag.
    std::string fonts, start_font;
    Run([&] {
        start_font = std::string(Value(game::dozadovi(""_s)[__starting_font]).Text());
        for (const char* name : {"dozadovi_fallback_font", kKrutidevFont, kPlainFont}) {
            const Value data = game::__dozadovi_get_font_data(Value::String(name));
            const Value keys = ds_map_keys_to_array(data[__glyphs_map]);
            std::string codes;
            for (int32_t i = 0; i < keys.ArrayLength(); ++i) {
                codes += (i ? "," : "") + std::to_string(Value(keys[i]).Int64());
            }
            fonts += (fonts.empty() ? "" : ", ") + std::string("\"") + name + "\": {\"codes\": [" + codes +
                     "], \"krutidev\": " + (Value(data[__is_krutidev]).Truth() ? "true" : "false") + "}";
        }
    });
    const std::string input = Folder().Path() + "/devanagari_cases.json";
    // A fixed seed makes each run ask for the same 300 texts, so a failure can be repeated. The
    // count is checked again below.
    std::ofstream(input) << "{\"seed\": 20261220, \"count\": 300, \"start_font\": \"" << start_font
                         << "\", \"fonts\": {" << fonts << "}}";
    const std::string command = std::string(LH_PYTHON3) + " " LH_DOZADOVI_SCRIPTS "/devanagari_model.py " + input;
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        // Checked once the output has been read to its end; a failed script stops the test before
        // its output is parsed.
        ASSERT_EQ(pclose(pipe), 0) << command;
    }
    json_object* cases = json_tokener_parse(output.c_str());
    ASSERT_NE(cases, nullptr) << output.substr(0, 400);
    ASSERT_EQ(json_object_array_length(cases), 300u);
    int with_devanagari = 0;
    for (size_t c = 0; c < json_object_array_length(cases); ++c) {
        json_object* entry = json_object_array_get_idx(cases, c);
        const std::string text = json_object_get_string(json_object_object_get(entry, "text"));
        // Each wanted row is a pair of code and control count, with the end row included, so the
        // comparison uses Build's rows and not Codes.
        json_object* want = json_object_object_get(entry, "rows");
        std::vector<int64_t> codes, controls;
        for (size_t r = 0; r < json_object_array_length(want); ++r) {
            json_object* row = json_object_array_get_idx(want, r);
            codes.push_back(json_object_get_int64(json_object_array_get_idx(row, 0)));
            controls.push_back(json_object_get_int64(json_object_array_get_idx(row, 1)));
        }
        // The missing codes and the warnings are taken from the output, which must hold this
        // text's messages alone.
        ClearOutput();
        const Rows rows = Build(text);
        ASSERT_EQ(rows.error, "<no error>") << text;
        EXPECT_EQ(Hex(rows.codes), Hex(codes)) << text;
        EXPECT_EQ(rows.controls, controls) << text;
        std::vector<int64_t> missing;
        json_object* traced = json_object_object_get(entry, "missing");
        for (size_t r = 0; r < json_object_array_length(traced); ++r) {
            missing.push_back(json_object_get_int64(json_object_array_get_idx(traced, r)));
        }
        EXPECT_EQ(Hex(Traced(true)), Hex(missing)) << text;
        const int warnings = json_object_get_int(json_object_object_get(entry, "warnings"));
        // The number of warnings must match too, so a text that warns where the model expects no
        // warning fails even if its rows agree.
        size_t seen = 0;
        const std::string out = Output(), mark = "Devanagari parser extended beyond";
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) ++seen;
        EXPECT_EQ(seen, static_cast<size_t>(warnings)) << text;
        if (Flag(rows, __has_devanagari)) ++with_devanagari;
    }
    json_object_put(cases);
    // Guards against an empty success: if few texts contained Devanagari, the comparisons above
    // would pass without exercising the step. More than 200 of the 300 must set the flag.
    EXPECT_GT(with_devanagari, 200);
}

} // namespace
