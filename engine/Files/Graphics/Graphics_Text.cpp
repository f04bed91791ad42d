// Text state, the two line builders and the text drawing and measuring that
// run on them.

#include "engine/Files/Graphics/Graphics_Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Font/Font_SDF.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Support/UTF8.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr uint32_t CR = 13;
constexpr uint32_t LF = 10;
constexpr uint32_t Space = 32;
// As a wrap width this value means the same as a negative one: lines end at breaks in the text and
// nowhere else.
constexpr int32_t NoWrap = 10000000;
// Stands in for a frame size when measuring, where no frame limits the text.
constexpr int32_t Unbounded = 2147483647;

// font is an id in the font table, or -1 for the default font. halign and valign hold 0, 1 or 2
// (start, middle, end); the setters turn other values into 0.
struct TextState {
    int32_t font = -1;
    int32_t halign = 0;
    int32_t valign = 0;
    // Made on first need by GR_Text_SetFont or GR_Text_SelectFont and owned here; GR_Text_Reset
    // deletes it.
    CFontQV* defaultFont = nullptr;
    // Borrowed, either from the font table or from defaultFont, and set again by each
    // GR_Text_SelectFont.
    CFontQV* active = nullptr;
};

TextState State;

bool IsBreak(uint32_t c)
{
    return c == CR || c == LF;
}

// The text decoded into a buffer of capacity code points plus room for the
// terminating 0; the number decoded.
uint32_t* Decode(const char* text, size_t extra, size_t* count)
{
    // Both callers turn a null text away before they get here. extra reserves slots for zeros
    // inserted later, so the buffer need not move while lines point into it.
    const size_t n = UTF8_Length(text);
    auto* buffer = static_cast<uint32_t*>(
        MemoryManager_Alloc(sizeof(uint32_t) * (n + extra + 1), __FILE__, __LINE__, true));
    size_t m = 0;
    const char* cursor = text;
    // Decoding never gives more code points than UTF8_Length counts; the
    // bound keeps it so even if the two rules ever part.
    for (uint32_t c = UTF8_DecodeChar(&cursor); c != 0 && m < n; c = UTF8_DecodeChar(&cursor)) buffer[m++] = c;
    buffer[m] = 0;
    *count = m;
    return buffer;
}

// Sets the text pointer alone. The list walks stop at a null next, so they depend on the new
// record starting out with one.
TextLine* Append(TextLineList* list, uint32_t* text)
{
    auto* line = static_cast<TextLine*>(MemoryManager_Alloc(sizeof(TextLine), __FILE__, __LINE__, true));
    line->text = text;
    if (list->tail != nullptr) list->tail->next = line;
    else list->head = line;
    list->tail = line;
    ++list->count;
    return line;
}

// Frees the lines on every way out of a drawing or measuring function, early returns included. It
// must not be copied, since two copies would free the same lines.
struct LineList {
    TextLineList list;
    ~LineList() { GR_Text_FreeLines(&list); }
};

// The font of the operation and the current font put back afterwards.
struct FontSwitch {
    // Puts back the id alone; State.active stays on the switched font until the next
    // GR_Text_SelectFont.
    int32_t saved;
    explicit FontSwitch(int32_t font) : saved(State.font) { State.font = font; }
    ~FontSwitch() { State.font = saved; }
};

} // namespace

// The text of a line points into codePoints, so the lines own no text themselves and all their
// pointers end with that one buffer. Resetting the list makes it ready to be filled again.
void GR_Text_FreeLines(TextLineList* list)
{
    if (list == nullptr) return;
    for (TextLine* line = list->head; line != nullptr;) {
        TextLine* next = line->next;
        MemoryManager_Free(line);
        line = next;
    }
    MemoryManager_Free(list->codePoints);
    *list = TextLineList{};
}

// Decides where the classic builder may cut a line and what it trims from a line's end. The
// terminating 0 counts as white space. The no-break spaces 0xA0, 0x2007 and 0x202F do not, so
// words joined by them stay together.
bool GR_Text_IsWhiteSpace(uint32_t c)
{
    switch (c) {
    case 0: case 9: case 10: case 11: case 12: case 13: case 32: case 0x85: case 0x1680: case 0x180E:
    case 0x2028: case 0x2029: case 0x205F: case 0x3000:
        return true;
    default:
        return (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200D);
    }
}

// ---- the classic line builder -------------------------------------------------------------------

void GR_Text_SplitLines(const char* text, int32_t wrapWidth, TextLineList* list)
{
    // A null text leaves the list as it was, old lines included; any other text replaces them.
    if (text == nullptr) return;
    GR_Text_FreeLines(list);
    // A width of 0 does count as wrapping. No character gets in at that width, so the first one
    // that is not a break ends in the console message below.
    const bool wrap = wrapWidth >= 0 && wrapWidth != NoWrap;
    const int32_t W = wrapWidth < 0 ? NoWrap : wrapWidth;
    size_t count = 0;
    uint32_t* buf = Decode(text, 0, &count);
    // The list owns the buffer from here on, so the returns below need no clean-up of their own.
    list->codePoints = buf;
    const auto n = static_cast<int64_t>(count);
    if (n == 0) return;
    CFontQV* font = wrap ? GR_Text_SelectFont() : nullptr;
    int64_t start = 0;
    int64_t pos = 0;
    // B remembers the character at which the last scan stopped. For "a", CR, LF, "b" it is CR
    // after "a"; the LF at the next start differs from it and is skipped. With two LFs the second
    // equals B and makes an empty line.
    uint32_t B = buf[0];
    while (start < n) {
        pos = start;
        bool measured = false;
        if (!wrap) {
            while (pos < n && !IsBreak(buf[pos])) ++pos;
            if (pos > start) {
                B = buf[pos];
                measured = true;
            }
        } else {
            int32_t width = 0;
            int32_t previous = -1;
            // Spaces at the start of a segment are measured too, so an indent uses up part of the
            // width.
            while (pos < n && width < W && buf[pos] == Space) {
                width += font->GetAdvance(previous, Space);
                previous = Space;
                ++pos;
                measured = true;
            }
            previous = -1;
            while (pos < n && width < W && !IsBreak(buf[pos])) {
                width += font->GetAdvance(previous, buf[pos]);
                // A space does not become previous, so the character after it is measured against
                // the last one that was not a space.
                if (buf[pos] != Space) previous = static_cast<int32_t>(buf[pos]);
                ++pos;
                B = buf[pos];
                measured = true;
            }
            // The loops add a character before they test the width, so the last one taken may
            // stick out and is given back. With characters 10 wide and W = 25, three are taken
            // (30) and pos returns to 2; with W = 30 all three stay.
            if (width > W) --pos;
        }
        // CR LF and LF CR make one break; an empty segment on the second half
        // of such a pair is swallowed.
        if (!measured && pos < n && IsBreak(buf[pos]) && IsBreak(B) && buf[pos] != B) {
            ++start;
            continue;
        }
        if (pos < n && IsBreak(buf[pos])) {
            // Kept before the 0 overwrites it. That 0 ends the line in place, so a line needs no
            // copy of its text.
            const uint32_t brk = buf[pos];
            buf[pos] = 0;
            Append(list, buf + start);
            if (!wrap) B = brk;
            start = pos + 1;
            continue;
        }
        if (!wrap) {
            Append(list, buf + start);
            start = pos + 1;
            continue;
        }
        // Not even one character fits, so going on would loop forever. Lines built before this
        // point stay in the list.
        if (pos == start) {
            OutputConsole.Output("string \"%s\" with width %d - unable to fit\ncallstack - %s\n", text, W, "");
            return;
        }
        if (pos < n && !GR_Text_IsWhiteSpace(buf[pos])) {
            // Cut inside a word: break at the white space before it, or keep
            // an over-long word whole by breaking after it.
            int64_t q = pos - 1;
            while (q > start && !GR_Text_IsWhiteSpace(buf[q])) --q;
            // "hello world" at 10 a character and W = 80 stops at 8, inside "world"; q walks back
            // to the space at 5, and the line becomes "hello". If q reaches start there is no
            // earlier place to cut, and the whole word is taken even though it is wider than W.
            if (q > start) {
                pos = q;
            } else {
                while (pos < n && !GR_Text_IsWhiteSpace(buf[pos])) ++pos;
            }
        }
        // White space before the cut is zeroed so that it adds nothing to the line's width, which
        // right and centre alignment measure.
        int64_t end = pos;
        while (end > start && GR_Text_IsWhiteSpace(buf[end - 1])) --end;
        for (int64_t k = end; k < pos; ++k) buf[k] = 0;
        // pos is on a white space here or on the terminator slot at n, so no visible character is
        // lost when the next line starts one further on.
        buf[pos] = 0;
        Append(list, buf + start);
        start = pos + 1;
    }
}

// ---- the layout builder ------------------------------------------------------------------------

namespace {

// Indexes into Layout's buffer, the break not counted. A length of 0 is an empty paragraph.
struct Paragraph {
    int64_t start, length;
};

// Working state of one GR_Text_LayoutLines call. Positions are indexes into buf, while finished
// lines hold pointers into it, so text may be moved only behind the lines already added.
struct Layout {
    CFontQV* font;
    uint32_t* buf;
    int64_t total; // code points in the buffer
    std::vector<Paragraph> paragraphs;
    // L is the line height, S the advance of a space with letter spacing included, F the frame
    // width that wrapped lines must fit.
    float L, S, letter, lineSpacing, F;
    int32_t wrapMode;
    // Top of the next line, counted from 0; vertical alignment shifts the lines after all of them
    // are placed.
    float y = 0.0f;
    float widest = 0.0f;
    TextLineList* list;

    // The caller must have put a 0 behind the line's last character, because the line is stored
    // without a length.
    TextLine* Add(int64_t at, float width, int32_t words)
    {
        TextLine* line = Append(list, buf + at);
        line->y = y;
        line->width = width;
        line->wordCount = words;
        widest = std::max(widest, width);
        y += L + lineSpacing;
        return line;
    }

    float Range(int64_t at, int64_t n) const { return Font_TextWidthPartial(font, buf + at, static_cast<int32_t>(n), letter); }

    // Makes room for a 0 at position at; later paragraphs move up by one.
    void Insert(int64_t at, size_t paragraph)
    {
        // The + 1 takes the terminating 0 along. Lines added earlier lie before at, so their
        // pointers stay right; the caller must move its own indexes behind at by one.
        std::memmove(buf + at + 1, buf + at, sizeof(uint32_t) * static_cast<size_t>(total - at + 1));
        buf[at] = 0;
        ++total;
        for (size_t k = paragraph + 1; k < paragraphs.size(); ++k) ++paragraphs[k].start;
    }

    // Fills lines word by word. A line stays open in lineStart, lw and words until a word does not
    // fit, and is then closed at lastWordEnd; what is still open at the end becomes the last line.
    void Wrapped(size_t index, float paragraphSpacing)
    {
        int64_t p = paragraphs[index].start;
        int64_t end = p + paragraphs[index].length;
        while (p < end && buf[p] == Space) ++p;
        // An empty or blank paragraph takes up height but adds no line, so the list's count does
        // not include it.
        if (p == end) {
            y += L + lineSpacing + paragraphSpacing;
            return;
        }
        TextLine* last = nullptr;
        int64_t lineStart = p;
        int64_t lastWordEnd = p;
        float lw = 0.0f;
        int32_t words = 0;
        while (p < end) {
            const int64_t wordStart = p;
            while (p < end && buf[p] != Space) ++p;
            int64_t wordEnd = p;
            const float ww = Range(wordStart, wordEnd - wordStart);
            // The test leaves out one letter spacing that the running width keeps. With words of
            // 30 and 40, S = 12 and letter = 2, the test compares 80 with F, while lw becomes 82.
            const float candidate = ww + lw + (words > 0 ? S - letter : 0.0f);
            if (candidate <= F) {
                if (words == 0) lineStart = wordStart;
                lw += ww + (words > 0 ? S : 0.0f);
                ++words;
            } else if (ww <= F || wrapMode != 1) {
                if (words == 0) {
                    buf[wordEnd] = 0;
                    last = Add(wordStart, ww, 1);
                    lw = 0.0f;
                } else {
                    buf[lastWordEnd] = 0;
                    last = Add(lineStart, lw, words);
                    lineStart = wordStart;
                    lw = ww;
                    words = 1;
                }
            } else {
                // The word is wider than the frame and wrapMode 1 allows cutting it. The open line
                // is closed first, so the word starts on a line of its own.
                if (words > 0) {
                    buf[lastWordEnd] = 0;
                    last = Add(lineStart, lw, words);
                    words = 0;
                    lw = 0.0f;
                }
                int64_t q = wordStart;
                for (;;) {
                    float width = 0.0f;
                    int64_t k = q;
                    int32_t previous = -1;
                    while (k < wordEnd) {
                        // The letter spacing is cut to a whole number here: 1.5 adds 1 per
                        // character.
                        const float advance = static_cast<float>(font->GetAdvance(previous, buf[k])) * font->GetScaleX() +
                                              static_cast<float>(static_cast<int32_t>(letter));
                        // The k > q test lets the first character in even when it is wider than F;
                        // without it the piece would be empty and the loop would not advance.
                        if (k > q && width + advance > F) break;
                        width += advance;
                        previous = static_cast<int32_t>(buf[k]);
                        ++k;
                    }
                    if (k < wordEnd) {
                        // "abcdef" at 10 a character and F = 25 is cut at 2, then at 5, which
                        // gives "ab", 0, "cd", 0, "ef". wordEnd, end and p follow each insertion,
                        // and q goes on behind the new 0.
                        Insert(k, index);
                        ++wordEnd;
                        ++end;
                        ++p;
                        last = Add(q, width, 1);
                        q = k + 1;
                        continue;
                    }
                    // The rest of the word is not added yet but becomes the open line, so the
                    // words after it can join it.
                    lineStart = q;
                    lw = Range(q, wordEnd - q);
                    words = 1;
                    break;
                }
            }
            lastWordEnd = wordEnd;
            if (p < end && buf[p] == Space) {
                int64_t r = 0;
                while (p + r < end && buf[p + r] == Space) ++r;
                // lw counts one S between two words, so a run of spaces must shrink to one for the
                // drawn line to match its width. In "a   b" the b moves from 4 to 2 and end drops
                // from 5 to 3.
                if (r > 1) {
                    // One space stays; the paragraph's tail moves down and its
                    // freed end is zeroed, so later paragraphs keep their places.
                    std::memmove(buf + p + 1, buf + p + r, sizeof(uint32_t) * static_cast<size_t>(end - (p + r)));
                    for (int64_t k = end - (r - 1); k < end; ++k) buf[k] = 0;
                    end -= r - 1;
                }
                ++p;
            }
        }
        if (words > 0) {
            buf[lastWordEnd] = 0;
            // The last line is measured as one span instead of taking the sum in lw.
            last = Add(lineStart, Range(lineStart, lastWordEnd - lineStart), words);
        }
        // Keeps justification from stretching the line that ends the paragraph.
        if (last != nullptr) last->lastOfParagraph = true;
        y += paragraphSpacing;
    }
};

} // namespace

void GR_Text_LayoutLines(const char* text, TextLineList* list, int32_t frameWidth, int32_t frameHeight,
                         int32_t alignment, bool wrap, int32_t wrapMode, float letterSpacing, float lineSpacing,
                         float paragraphSpacing, float* widest, float* totalHeight)
{
    // The list and both results stay untouched for a null text; GR_Text_MeasureWrapped therefore
    // zeroes its results before the call.
    if (text == nullptr) return;
    GR_Text_FreeLines(list);
    CFontQV* font = GR_Text_SelectFont();
    size_t count = 0;
    // A cut piece keeps at least one character, so there are fewer cuts than code points and this
    // many spare slots are enough.
    const size_t length = UTF8_Length(text);
    // Each split of a word inserts one 0.
    uint32_t* buf = Decode(text, wrap && wrapMode == 1 ? length : 0, &count);
    list->codePoints = buf;
    // Filled by position: the values must stay in the order of Layout's fields.
    Layout lay{font, buf, static_cast<int64_t>(count), {}, static_cast<float>(font->GetRawLineHeight()),
               static_cast<float>(font->GetAdvance(-1, Space)) * font->GetScaleX() + letterSpacing, letterSpacing,
               lineSpacing, static_cast<float>(frameWidth), wrapMode, 0.0f, 0.0f, list};
    const auto n = static_cast<int64_t>(count);
    int64_t paragraphStart = 0;
    // Every break is zeroed, so the text of a paragraph ends by itself. CR LF or LF CR counts
    // once, two equal breaks leave an empty paragraph between them, and a break at the very end
    // adds none.
    for (int64_t i = 0; i < n; ++i) {
        if (!IsBreak(buf[i])) continue;
        lay.paragraphs.push_back({paragraphStart, i - paragraphStart});
        const uint32_t other = buf[i] == CR ? LF : CR;
        buf[i] = 0;
        if (i + 1 < n && buf[i + 1] == other) {
            buf[i + 1] = 0;
            ++i;
        }
        paragraphStart = i + 1;
    }
    if (paragraphStart < n && buf[paragraphStart] != 0) lay.paragraphs.push_back({paragraphStart, n - paragraphStart});

    for (size_t k = 0; k < lay.paragraphs.size(); ++k) {
        if (wrap) {
            lay.Wrapped(k, paragraphSpacing);
            continue;
        }
        const Paragraph& para = lay.paragraphs[k];
        const auto w = static_cast<float>(font->TextWidth(buf + para.start, letterSpacing));
        // Without wrapping a paragraph is one line with a word count of 0, which keeps it out of
        // justification. Paragraph spacing is added after the last one alone.
        TextLine* line = lay.Add(para.start, w, 0);
        if (k + 1 == lay.paragraphs.size()) {
            line->lastOfParagraph = true;
            lay.y += paragraphSpacing;
        }
    }
    // Takes off the spacing that follows the last line. Three unwrapped lines with L = 20, line
    // spacing 4 and paragraph spacing 10 leave y at 82, and the total is 68.
    const float total = lay.y - lineSpacing - paragraphSpacing;
    // The low byte is horizontal (1 centre, 2 right, 3 justified), the bits above it vertical (1
    // middle, 2 bottom): 258 is middle and right.
    const int32_t vertical = alignment >> 8;
    if (wrap && (vertical == 1 || vertical == 2)) {
        // A frame of 100 around a total of 68 shifts by 16 for the middle and 32 for the bottom.
        // Text taller than the frame gives a negative shift and starts above it.
        const float shift = (static_cast<float>(frameHeight) - total) * (vertical == 1 ? 0.5f : 1.0f);
        if (shift != 0.0f)
            for (TextLine* line = list->head; line != nullptr; line = line->next) line->y += shift;
    }
    const int32_t horizontal = alignment & 0xFF;
    if (horizontal != 0) {
        // Without wrapping there is no frame to align to, so lines align within the widest of
        // them.
        const float R = wrap ? lay.F : lay.widest;
        // Justifying spreads the free width over the gaps between words: R = 200, a width of 170
        // and 4 words give 10 for each of 3 gaps. Asking for more than one word also avoids a
        // division by 0.
        for (TextLine* line = list->head; line != nullptr; line = line->next) {
            if (horizontal == 1) line->xOffset = (R - line->width) * 0.5f;
            else if (horizontal == 2) line->xOffset = R - line->width;
            else if (horizontal == 3 && !line->lastOfParagraph && line->wordCount > 1)
                line->justifyGap = (R - line->width) / static_cast<float>(line->wordCount - 1);
        }
    }
    if (widest != nullptr) *widest = lay.widest;
    if (totalHeight != nullptr) *totalHeight = total;
}

// ---- state -------------------------------------------------------------------------------------------

void GR_Text_SetFont(int32_t font)
{
    // An unknown id, negative ones included, selects the default font and stores -1.
    if (Font_Exists(font)) {
        State.font = font;
        return;
    }
    if (State.defaultFont == nullptr) State.defaultFont = CFontQV::CreateDefault();
    State.font = -1;
}

int32_t GR_Text_GetFont() { return State.font; }
void GR_Text_SetHalign(int32_t align) { State.halign = align == 1 || align == 2 ? align : 0; }
int32_t GR_Text_GetHalign() { return State.halign; }
void GR_Text_SetValign(int32_t align) { State.valign = align == 1 || align == 2 ? align : 0; }
int32_t GR_Text_GetValign() { return State.valign; }

CFontQV* GR_Text_SelectFont()
{
    // Looked up at every use, because a font may have gone since it was set. The stored id is kept
    // even then, so GR_Text_GetFont still answers it.
    if (Font_Exists(State.font)) {
        State.active = Font_Get(State.font);
    } else {
        if (State.defaultFont == nullptr) State.defaultFont = CFontQV::CreateDefault();
        State.active = State.defaultFont;
    }
    return State.active;
}

void GR_Text_ClearState()
{
    State.active = nullptr;
    State.font = -1;
    State.halign = 0;
    State.valign = 0;
    uint32_t colour = 0xFFFFFF;
    // The option is read as a decimal number; a text without leading digits gives 0, which is
    // black, while a missing option leaves white.
    if (const char* option = OPTN_FindValue("@@DrawColour")) colour = static_cast<uint32_t>(std::strtoul(option, nullptr, 10));
    Draw_SetColour(colour);
    Draw_SetAlpha(1.0f);
}

void GR_Text_Reset()
{
    // Runs before the delete so that State.active no longer points at the default font.
    GR_Text_ClearState();
    delete State.defaultFont;
    State.defaultFont = nullptr;
}

// ---- classic drawing ------------------------------------------------------------------------------

namespace {

// Picks the passes for one drawing: first is 0 when the shadow pass is needed and 1 when the main
// pass runs alone. Effects given by the caller replace the font's own.
struct Passes {
    CFontQV* font;
    const FontEffects* effects;
    int first;
    Passes(CFontQV* f, const FontEffects* e) : font(f), effects(e), first(Font_NeedsEffectPass(f, e) ? 0 : 1) {}
    const FontEffects& Settings() const { return effects != nullptr ? *effects : font->Effects(); }
};

// Runs body(pass, dx, dy) for the drop-shadow pass (when one is needed) and
// the main pass, each between the SDF shader state's set and reset.
template <typename Body>
void RunPasses(CFontQV* font, const FontEffects* effects, Body body)
{
    const Passes passes(font, effects);
    // The shadow comes first so that the main pass covers it.
    for (int pass = passes.first; pass <= 1; ++pass) {
        const bool sdf = font->IsSDFEnabled();
        if (sdf) Font_SetSDFShaderState(font, pass == 0, effects);
        // Its destructor runs at the end of each pass, after body, so the state set for the shadow
        // is gone before the main pass sets its own.
        struct Reset {
            bool on;
            ~Reset()
            {
                if (on) Font_ResetSDFShaderState();
            }
        } reset{sdf};
        const float dx = pass == 0 ? passes.Settings().dropShadowOffsetX : 0.0f;
        const float dy = pass == 0 ? passes.Settings().dropShadowOffsetY : 0.0f;
        body(pass, dx, dy);
    }
}

uint32_t DrawColour24()
{
    return Draw_GetColour() & 0xFFFFFF;
}

} // namespace

void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t wrapWidth)
{
    CFontQV* font = GR_Text_SelectFont();
    LineList lines;
    GR_Text_SplitLines(text, wrapWidth, &lines.list);
    const int32_t H = font->GetLineHeight();
    const int32_t sep = separation < 0 ? H : separation;
    const int32_t count = lines.list.count;
    // Whole-number steps: with H = 21, a separation of 30 and 3 lines, the middle moves y up by 10
    // + 30 = 40 and the bottom by 21 + 60 = 81.
    if (State.valign == 1) {
        y -= static_cast<float>(H / 2);
        y -= static_cast<float>(sep * (count - 1) / 2);
    } else if (State.valign == 2) {
        y -= static_cast<float>(H);
        y -= static_cast<float>(sep * (count - 1));
    }
    RunPasses(font, nullptr, [&](int, float ox, float oy) {
        float py = y + oy;
        for (TextLine* line = lines.list.head; line != nullptr; line = line->next) {
            // An empty line draws nothing but still moves py down.
            if (line->text[0] != 0) {
                int32_t dx = 0;
                if (State.halign == 1) dx = -(font->TextWidth(line->text, 0) / 2);
                else if (State.halign == 2) dx = -font->TextWidth(line->text, 0);
                font->DrawLine(x + ox + static_cast<float>(dx), py, line->text, DrawColour24(), Draw_GetAlpha());
            }
            py += static_cast<float>(sep);
        }
    });
}

void GR_Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, uint32_t c1,
                        uint32_t c2, uint32_t c3, uint32_t c4, float alpha)
{
    CFontQV* font = GR_Text_SelectFont();
    LineList lines;
    GR_Text_SplitLines(text, wrapWidth, &lines.list);
    const int32_t H = font->GetLineHeight();
    const int32_t sep = separation < 0 ? H : separation;
    const int32_t count = lines.list.count;
    // Counts a full separation for every line, where GR_Text_Draw counts H once and the gaps
    // between lines. For 3 lines with a separation of 30 the middle moves y by 45, whatever H is.
    if (State.valign == 1) y -= static_cast<float>(sep * count / 2);
    else if (State.valign == 2) y -= static_cast<float>(sep * count);
    RunPasses(font, nullptr, [&](int, float ox, float oy) {
        float py = y + oy;
        for (TextLine* line = lines.list.head; line != nullptr; line = line->next) {
            if (line->text[0] != 0) {
                int32_t dx = 0;
                if (State.halign == 1) dx = -(font->TextWidth(line->text, 0) / 2);
                else if (State.halign == 2) dx = -font->TextWidth(line->text, 0);
                font->DrawLineColour(x + ox + static_cast<float>(dx), py, line->text, c1, c2, c3, c4, alpha);
            }
            py += static_cast<float>(sep);
        }
    });
}

namespace {

void DrawTransformedLines(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, float xscale,
                          float yscale, float angle, const uint32_t* colours, float alpha)
{
    CFontQV* font = GR_Text_SelectFont();
    LineList lines;
    GR_Text_SplitLines(text, wrapWidth, &lines.list);
    const int32_t H = font->GetLineHeight();
    const auto sep = static_cast<float>(separation < 0 ? H : separation);
    const float a = angle * 3.1415927f / 180.0f;
    const float s = std::sin(a);
    const float c = std::cos(a);
    // The way from one line to the next, turned with the text. At 0 degrees it points straight
    // down; at 90 the text runs up the screen and the lines follow each other to the right.
    const float stepX = s * yscale * sep;
    const float stepY = c * yscale * sep;
    const auto count = static_cast<float>(lines.list.count);
    // Vertical alignment moves back along the same turned step, so both x and y change.
    if (State.valign == 1) {
        x -= count * stepX * 0.5f;
        y -= count * stepY * 0.5f;
    } else if (State.valign == 2) {
        x -= count * stepX;
        y -= count * stepY;
    }
    const float sx = xscale * font->GetScaleX();
    const float sy = yscale * font->GetScaleY();
    RunPasses(font, nullptr, [&](int pass, float offX, float offY) {
        float px = x;
        float py = y;
        // The shadow's offset is scaled and turned like the text. At scale 1 and 90 degrees an
        // offset of (4, 2) becomes (2, -4).
        if (pass == 0) {
            const float ox = sx * offX;
            const float oy = sy * offY;
            px = x + ox * c + oy * s;
            py = y - ox * s + oy * c;
        }
        for (TextLine* line = lines.list.head; line != nullptr; line = line->next) {
            if (line->text[0] != 0) {
                float dx = 0.0f;
                if (State.halign == 1) dx = -(static_cast<float>(font->TextWidth(line->text, 0)) * xscale * 0.5f);
                else if (State.halign == 2) dx = -(static_cast<float>(font->TextWidth(line->text, 0)) * xscale);
                // Without colours the current draw colour and alpha are used and the alpha
                // parameter is ignored, so the 1.0 from GR_Text_DrawTransformed has no effect.
                if (colours == nullptr)
                    font->DrawLineTransformed(px + dx * c, py - dx * s, line->text, sx, sy, angle, DrawColour24(),
                                              Draw_GetAlpha());
                else
                    font->DrawLineTransformedColour(px + dx * c, py - dx * s, line->text, sx, sy, angle, colours[0],
                                                    colours[1], colours[2], colours[3], alpha);
            }
            px += stepX;
            py += stepY;
        }
    });
}

} // namespace

void GR_Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, float xscale,
                             float yscale, float angle)
{
    DrawTransformedLines(x, y, text, separation, wrapWidth, xscale, yscale, angle, nullptr, 1.0f);
}

void GR_Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                                   float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                                   uint32_t c4, float alpha)
{
    const uint32_t colours[4] = {c1, c2, c3, c4};
    DrawTransformedLines(x, y, text, separation, wrapWidth, xscale, yscale, angle, colours, alpha);
}

// The separation is ignored. Letter spacing counts in the measured widths but not in where
// GR_Text_SplitLines wraps.
int32_t GR_Text_Width(const char* text, int32_t, int32_t wrapWidth, float letterSpacing)
{
    CFontQV* font = GR_Text_SelectFont();
    LineList lines;
    GR_Text_SplitLines(text, wrapWidth, &lines.list);
    int32_t widest = 0;
    for (TextLine* line = lines.list.head; line != nullptr; line = line->next)
        widest = std::max(widest, font->TextWidth(line->text, letterSpacing));
    return widest;
}

int32_t GR_Text_Height(const char* text, int32_t separation, int32_t wrapWidth)
{
    CFontQV* font = GR_Text_SelectFont();
    LineList lines;
    GR_Text_SplitLines(text, wrapWidth, &lines.list);
    // Without this an empty text would answer H - sep.
    if (lines.list.count == 0) return 0;
    const int32_t H = font->GetLineHeight();
    const int32_t sep = separation < 0 ? H : separation;
    return H + sep * (lines.list.count - 1);
}

// ---- layout ---------------------------------------------------------------------------------------

void GR_Text_Measure(const char* text, int32_t font, float letterSpacing, float lineSpacing, float paragraphSpacing,
                     float* width, float* height)
{
    // Without wrapping and with alignment 0 the layout does not use the frame size, so the
    // unbounded width has no effect on the result.
    GR_Text_MeasureWrapped(text, font, Unbounded, false, 0, letterSpacing, lineSpacing, paragraphSpacing, width, height);
}

void GR_Text_MeasureWrapped(const char* text, int32_t font, int32_t frameWidth, bool wrap, int32_t wrapMode,
                            float letterSpacing, float lineSpacing, float paragraphSpacing, float* width,
                            float* height)
{
    if (width != nullptr) *width = 0.0f;
    if (height != nullptr) *height = 0.0f;
    if (text == nullptr) return;
    // GR_Text_LayoutLines takes its font from the current state, so the requested one has to be
    // current during the call. An unknown id measures with the default font.
    const FontSwitch use(font);
    LineList lines;
    GR_Text_LayoutLines(text, &lines.list, frameWidth, Unbounded, 0, wrap, wrapMode, letterSpacing, lineSpacing,
                        paragraphSpacing, width, height);
}

// Draws lines already placed by GR_Text_LayoutLines, whose offsets hold the alignment, so halign
// and valign play no part. The current font and letter spacing should be those of the layout, or
// the stored widths and gaps no longer match.
void GR_Text_DrawLayout(float x, float y, const TextLineList* list, float letterSpacing, int32_t, int32_t,
                        const FontEffects* effects, bool baseline)
{
    if (list == nullptr) return;
    CFontQV* font = GR_Text_SelectFont();
    RunPasses(font, effects, [&](int, float ox, float oy) {
        for (const TextLine* line = list->head; line != nullptr; line = line->next) {
            if (line->text[0] == 0) continue;
            font->DrawLineSpaced(x + ox + line->xOffset, y + oy + line->y, line->text, DrawColour24(), Draw_GetAlpha(),
                                 letterSpacing, line->justifyGap, baseline);
        }
    });
}
