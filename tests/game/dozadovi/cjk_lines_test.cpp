// Wrapping the game's Chinese, Japanese and Korean texts in the font they
// are drawn in (WenQuanYi Micro Hei at 10 points, every ideograph, kana and
// syllable one advance wide): a line of ideographs and kana breaks between
// any two of them, without spaces, but a CJK full stop, comma or other
// punctuation mark stays with the character before it, so it never begins a
// line; Hangul words are words as Latin ones are, and Korean breaks at its
// spaces only.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/dozadovi/generator/Generator.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace dozadovi_test;
namespace dz = game::dz;
namespace gen = game::dz::gen;

constexpr const char* kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The game's texts (stats_prompt2 in Japanese and simplified Chinese,
// race_restart_or_finish_2nd in simplified Chinese, stats_prompt2 in
// Korean).
constexpr const char* kJapanese = "より良いステージ作りに役立ちます。設定でいつでも変更できます。";
constexpr const char* kChinese = "这些数据能帮助我们做出更好的关卡。你可以在设置中更改此选项。";
constexpr const char* kChineseComma = "重新开始，或以第二名完成";
constexpr const char* kKorean = "더 좋은 스테이지를 만드는 데 도움이 됩니다. 설정에서 언제든지 바꿀 수 있어요.";

std::vector<uint32_t> CodePoints(const std::string& text)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t c = n == 1 ? lead : lead & (0xFFu >> (n + 1));
        for (size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<uint8_t>(text[i + k]) & 0x3Fu);
        out.push_back(c);
        i += n;
    }
    return out;
}

std::string Utf8(uint32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

class CjkLines : public DozadoviGame {
protected:
    void SetUp() override
    {
        // The library's default font drawn from the game's CJK file, over
        // ASCII and the characters of the texts.
        FontSpec font = Font("dozadovi_fallback_font");
        font.file = kWenQuanYi;
        font.size = 10;
        font.ranges = {{32, 126}};
        std::set<uint32_t> characters;
        for (const char* text : {kJapanese, kChinese, kChineseComma, kKorean})
            for (const uint32_t c : CodePoints(text)) characters.insert(c);
        for (const uint32_t c : characters) font.ranges.emplace_back(static_cast<int32_t>(c), static_cast<int32_t>(c));
        WithoutFallbackFont();
        AddFont(font);
        ASSERT_TRUE(StartLibrary());
        Run([] { kept = ConstArray(); });
    }

    // The advance of a character in the font.
    double Advance(uint32_t c)
    {
        double advance = 0;
        const std::string error = ErrorOf([&] {
            const Value data = game::__dozadovi_get_font_data("dozadovi_fallback_font"_s);
            const Value row = dz::ds_map_find_value(data[dz::__glyphs_map], static_cast<double>(c));
            advance = dz::ds_grid_get(data[dz::__glyph_data_grid], row, dz::GLYPH_ADVANCE).Real();
        });
        EXPECT_EQ(error, "<no error>");
        return advance;
    }
    double Width(const std::string& text)
    {
        double width = 0;
        for (const uint32_t c : CodePoints(text)) width += Advance(c);
        return width;
    }
    // The advance of one ideograph.
    double Em() { return Advance(0x8BBE); } // 设

    // The text's lines when it wraps at the width.
    std::vector<std::string> Lines(const std::string& text, double width)
    {
        std::vector<std::string> lines;
        Run([&] {
            Value e = game::dozadovi(Value::String(text), Value::String("cjk:" + std::to_string(width)));
            array_push(kept, e);
            e[dz::__wrap_apply] = true;
            e[dz::__wrap_max_width] = width;
            Value model = New(game::__dozadovi_class_model, e, Value::String("cjk:" + text));
            array_push(kept, model);
            const Value state = game::__dozadovi_system()[dz::__generator_state];
            const Value glyphs = state[dz::__glyph_grid], words = state[dz::__word_grid], rows = state[dz::__line_grid];
            for (int64_t j = 0; j < Value(state[dz::__line_count]).Int64(); ++j) {
                const int64_t first = gen::int_cell(words, gen::int_cell(rows, j, gen::LINE_WORD_START), gen::WORD_GLYPH_START);
                const int64_t last = gen::int_cell(words, gen::int_cell(rows, j, gen::LINE_WORD_END), gen::WORD_GLYPH_END);
                std::string line;
                for (int64_t g = first; g <= last; ++g) {
                    const auto c = static_cast<uint32_t>(gen::real_cell(glyphs, g, gen::GLYPH_UNICODE));
                    if (c != 0) line += Utf8(c); // not the end-of-text row
                }
                lines.push_back(line);
            }
        });
        return lines;
    }
};

// Widths in ideographs. Each first line would hold one more character if
// the full stop or comma after it could begin the next line.
TEST_F(CjkLines, IdeographsAndKanaBreakAnywhereButBeforePunctuation)
{
    const double em = Em();
    ASSERT_GT(em, 0);
    const struct {
        const char* text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {kJapanese, 16.5, {"より良いステージ作りに役立ちま", "す。設定でいつでも変更できます。"}},
        {kChinese, 16.5, {"这些数据能帮助我们做出更好的关", "卡。你可以在设置中更改此选项。"}},
        {kChinese, 5.5, {"这些数据能", "帮助我们做", "出更好的关", "卡。你可以", "在设置中更", "改此选项。"}},
        {kChineseComma, 4.5, {"重新开", "始，或以", "第二名完", "成"}},
        // Wide enough for all of it: one line.
        {kJapanese, 40, {kJapanese}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.width) + " em");
        EXPECT_EQ(Lines(c.text, c.width * em), c.lines);
    }
}

// Each line ends at a space, holds all the words that fit, and the word
// after it would not have fitted.
TEST_F(CjkLines, KoreanBreaksAtSpacesOnly)
{
    const double em = Em();
    ASSERT_GT(em, 0);
    for (const double width : {6.5 * em, 9.5 * em, 14.5 * em}) {
        SCOPED_TRACE(width);
        const std::vector<std::string> lines = Lines(kKorean, width);
        ASSERT_GE(lines.size(), 3u);
        std::string whole;
        for (size_t i = 0; i < lines.size(); ++i) {
            whole += lines[i];
            EXPECT_NE(lines[i].front(), ' ') << lines[i];
            if (i + 1 == lines.size()) break;
            ASSERT_EQ(lines[i].back(), ' ') << lines[i];
            const std::string words = lines[i].substr(0, lines[i].size() - 1);
            EXPECT_LE(Width(words), width) << lines[i];
            const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(Width(lines[i]) + Width(next), width) << next << " would have fitted after " << lines[i];
        }
        EXPECT_EQ(whole, kKorean);
    }
}

} // namespace
