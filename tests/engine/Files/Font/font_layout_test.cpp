// Text layout against an independent python3-freetype model of the same
// rules over DejaVu Sans: classic lines (breaks, wraps, string_width and
// string_height) and laid-out frames (spacings, alignments, justification,
// split words), for a table of texts including malformed UTF-8, code points
// above U+FFFF and characters the face lacks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

// Writes each byte as two lowercase hex digits, so "A\n" becomes 410a. Text with spaces, line
// breaks or malformed bytes then stays one unbroken field, both in the case file and in the
// compared lines. Empty input gives "-", so the field is never missing.
std::string Hex(const std::string& bytes)
{
    if (bytes.empty()) return "-";
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes have to be unsigned here: where char is signed, 0xC3 would be negative and c >> 4
    // would index in front of the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Encodes a zero-terminated code point array, picking the sequence length by range. U+20AC takes
// the three-byte branch: 0xE0 | 0x2 gives E2, then the middle six bits give 82 and the low six
// bits give AC.
std::string Utf8(const uint32_t* text)
{
    std::string out;
    for (; *text != 0; ++text) {
        const uint32_t c = *text;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// %g keeps six significant digits and drops trailing zeros, so 2.0f prints as 2 and 1.5f as 1.5.
// Results are compared as text, which means a difference beyond the sixth digit does not show.
std::string Fmt(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// One input of the classic splitter. The wrap width in pixels goes to the split, width and height
// calls alike; -1 is used for text that only breaks at its own line breaks.
struct SplitCase {
    std::string text;
    int32_t wrap;
};

// One input of the frame layout, filled by position, so the field order must follow the case
// table. The align field packs two numbers: 2 | 1 << 8 is 258, with 2 in the low byte and 1 above
// it.
struct LayoutCase {
    std::string text;
    int32_t frameWidth, frameHeight, align;
    bool wrap;
    int32_t mode;
    float letter, line, paragraph;
};

class FontLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Font_Init();
        // Size 12 has to stay equal to the size in the model's command line, or every measured
        // number would differ. The range reaches 0xFFFF so that characters such as U+20AC and
        // U+25AF can be looked up.
        font_ = Font_Add("DejaVuSans", 12, false, false, 0, 0xFFFF);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // font index below 0.
        ASSERT_GE(font_, 0);
        GR_Text_SetFont(font_);
    }
    void TearDown() override
    {
        GR_Text_Reset();
        Font_Shutdown();
        GR_Texture_FreeAll();
    }

    // The model's answer for each line of cases.
    std::vector<std::string> Model(const std::string& cases)
    {
        // Tests run side by side in separate processes: each has a file of its own.
        const std::string path = ::testing::TempDir() + "font_layout_cases_" + std::to_string(getpid()) + ".txt";
        // The stream is a temporary that dies at the end of this statement, which flushes and
        // closes the file before the model is started to read it.
        std::ofstream(path) << cases;
        const std::string command = std::string(LH_DEBIAN_PYTHON3) + " " + LH_FONT_MODEL + " layout " + LH_DEJAVU_DIR +
                                    "/DejaVuSans.ttf 12 " + path;
        // The deleter calls pclose when the function returns. If popen fails, the read loop is
        // never entered and the result is empty, which the callers catch by comparing line counts.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        char buffer[4096];
        size_t n = 0;
        while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // Removing the file has to wait until the output has been read to its end, since the model
        // may still be reading its cases before that.
        std::remove(path.c_str());
        return lines;
    }

    int32_t font_ = -1;
};

// Gives the engine's answer in the model's format: line count, width, height, then " |" and the
// hex of each line, so a line "A" adds " |41". The strings must match character by character,
// spaces included.
std::string EngineSplit(const SplitCase& c)
{
    TextLineList list;
    GR_Text_SplitLines(c.text.c_str(), c.wrap, &list);
    // Width and height come from their own calls, not from the list, so a measurement that
    // disagrees with the split shows up too.
    std::string out = std::to_string(list.count) + " " + std::to_string(GR_Text_Width(c.text.c_str(), -1, c.wrap, 0)) +
                      " " + std::to_string(GR_Text_Height(c.text.c_str(), -1, c.wrap));
    for (const TextLine* line = list.head; line != nullptr; line = line->next) out += " |" + Hex(Utf8(line->text));
    GR_Text_FreeLines(&list);
    return out;
}

// Same idea for laid-out frames: widest line and total height first, then seven fields per line
// ending in its text. The list is freed only after everything in it has been copied into the
// string.
std::string EngineLayout(const LayoutCase& c)
{
    TextLineList list;
    // Starting at -1 makes an output that the layout never wrote visible in the compared text.
    float widest = -1, total = -1;
    GR_Text_LayoutLines(c.text.c_str(), &list, c.frameWidth, c.frameHeight, c.align, c.wrap, c.mode, c.letter, c.line,
                        c.paragraph, &widest, &total);
    std::string out = Fmt(widest) + " " + Fmt(total);
    for (const TextLine* l = list.head; l != nullptr; l = l->next) {
        out += " |" + Fmt(l->xOffset) + " " + Fmt(l->y) + " " + Fmt(l->width) + " " + Fmt(l->justifyGap) + " " +
               std::to_string(l->lastOfParagraph ? 1 : 0) + " " + std::to_string(l->wordCount) + " " +
               Hex(Utf8(l->text));
    }
    GR_Text_FreeLines(&list);
    return out;
}

TEST_F(FontLayoutTest, ClassicLinesMatchTheModel)
{
    // Measured rather than written as a number, so the cases sit exactly on the wrapping limit: at
    // this width "hello wor" just fits, and at fit - 1 it no longer does.
    const int32_t fit = GR_Text_Width("hello wor", -1, -1, 0);
    const std::vector<SplitCase> cases = {
        {"A\r\nB", -1},
        {"A\n\rB", -1},
        {"A\nB", -1},
        {"A\n\nB", -1},
        {"A\r\n\nB", -1},
        {"A\r\r\nB\n", -1},
        {"", -1},
        {"\n", -1},
        {"text ends in a break\n", -1},
        {"hello world again and again", 10000000},
        {"hello world again and again", fit},     // "hello wor" fits exactly
        {"hello world again and again", fit - 1}, // one pixel less
        {"a incomprehensibilities b", 40},        // an over-long word stays whole
        {"   leading spaces stay", 50},
        {"tab\tand\xE3\x80\x80ideographic space", 30},
        {"x", 0},
        {"\ncannot fit", 0},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 end", -1}, // 2, 3 and 4 bytes; U+1F600 draws U+25AF
        {"bad \xC3 \x80\x80 \xF0\x9F byte", -1},                 // malformed bytes
        {"\xE4\xB8\x80\xE2\x96\xAF\xEF\xBF\xBF", -1},           // a missing CJK glyph, U+25AF, U+FFFF
        {"AVAVA To Ty", 25},                                      // kerning inside wrapped widths
    };
    std::string file;
    for (const SplitCase& c : cases) file += "split " + std::to_string(c.wrap) + " " + Hex(c.text) + "\n";
    const std::vector<std::string> model = Model(file);
    // Answers are matched to cases by index, so a model that stopped early must end the test here,
    // before model[i] reads past the end.
    ASSERT_EQ(model.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(EngineSplit(cases[i]), model[i]) << "case " << i;
}

TEST_F(FontLayoutTest, ClassicEdgeCasesHoldAsStated)
{
    TextLineList list;
    GR_Text_SplitLines("A\r\n\nB", -1, &list);
    EXPECT_EQ(list.count, 2);
    GR_Text_SplitLines("A\n\nB", -1, &list);
    EXPECT_EQ(list.count, 3);
    GR_Text_FreeLines(&list);
    EXPECT_EQ(GR_Text_Width("", -1, -1, 0), 0);
    EXPECT_EQ(GR_Text_Height("", -1, -1), 0);
    const int32_t H = Font_Get(font_)->GetLineHeight();
    // A separation of 5 replaces the line height between lines, while one full line height
    // remains: 5 + 5 + H. With -1 the step is the line height itself, giving 3 * H.
    EXPECT_EQ(GR_Text_Height("a\nb\nc", 5, -1), H + 10);
    EXPECT_EQ(GR_Text_Height("a\nb\nc", -1, -1), 3 * H);
    // Code points above U+FFFF measure as U+25AF, never as the glyph their
    // low 16 bits would name ('A' + 0x10000).
    EXPECT_EQ(GR_Text_Width("\xF0\x90\x81\x81", -1, -1, 0), GR_Text_Width("\xE2\x96\xAF", -1, -1, 0));
    // Guards the check above: if 'A' and U+25AF were equally wide, the equality would prove
    // nothing.
    EXPECT_NE(GR_Text_Width("\xF0\x90\x81\x81", -1, -1, 0), GR_Text_Width("A", -1, -1, 0));
}

TEST_F(FontLayoutTest, LaidOutFramesMatchTheModel)
{
    const std::string words = "The quick brown fox jumps over the lazy dog";
    const std::vector<LayoutCase> cases = {
        {words, 100, 200, 0, true, 0, 0, 0, 0},
        {words, 100, 200, 1, true, 0, 1.5f, 2, 5},
        {words, 100, 200, 2 | 1 << 8, true, 0, 0, 0, 0},
        {words, 100, 200, 3 | 2 << 8, true, 0, 0.5f, 1, 0},
        {words + "\n" + words, 90, 300, 3, true, 0, 0, 3, 7},
        {"a   b    c", 500, 50, 1, true, 0, 0, 0, 0},
        {"   \nnext", 100, 100, 0, true, 0, 0, 2, 4},
        {"incomprehensibilities", 40, 100, 0, true, 0, 0, 0, 0},
        {"incomprehensibilities", 40, 100, 0, true, 1, 0, 0, 0},
        {"ab incomprehensibilities cd\nsecond paragraph here", 45, 100, 1, true, 1, 2, 1, 3},
        {"line one\r\nline two\n\nline four\r", 10, 10, 2, false, 0, 1, 4, 9},
        {"", 100, 100, 0, true, 0, 0, 2, 3},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xC3 \x80 end", 60, 100, 3, true, 0, 0, 0, 0},
    };
    std::string file;
    for (const LayoutCase& c : cases) {
        // The field order is the one the model parses, with the packed align number sent as it is.
        // The fractional spacings used are 0.5 and 1.5, which print exactly, so both sides work
        // with the same values.
        file += "layout " + std::to_string(c.frameWidth) + " " + std::to_string(c.frameHeight) + " " +
                std::to_string(c.align) + " " + std::to_string(c.wrap ? 1 : 0) + " " + std::to_string(c.mode) + " " +
                Fmt(c.letter) + " " + Fmt(c.line) + " " + Fmt(c.paragraph) + " " + Hex(c.text) + "\n";
    }
    const std::vector<std::string> model = Model(file);
    ASSERT_EQ(model.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(EngineLayout(cases[i]), model[i]) << "case " << i;
}

TEST_F(FontLayoutTest, MeasuringKeepsTheCurrentFont)
{
    // With no font selected, the measurement has to use the font it is passed, and the index must
    // read -1 again afterwards.
    GR_Text_SetFont(-1);
    float w = 0, h = 0;
    GR_Text_Measure("two\nlines", font_, 0, 3, 100, &w, &h);
    EXPECT_EQ(GR_Text_GetFont(), -1);
    const float L = static_cast<float>(Font_Get(font_)->GetRawLineHeight());
    EXPECT_EQ(h, 2 * L + 3); // unwrapped: the paragraph spacing only ends the text
    const uint32_t lines[] = {'l', 'i', 'n', 'e', 's', 0};
    // "lines" is the wider of the two lines, so its width alone is the expected result.
    EXPECT_EQ(w, static_cast<float>(Font_Get(font_)->TextWidth(lines, 0)));
    // A font that does not exist measures with the default font.
    GR_Text_Measure("abc", 999, 0, 0, 0, &w, &h);
    EXPECT_GT(w, 0);
    EXPECT_EQ(GR_Text_GetFont(), -1);
}

} // namespace
