#pragma once
// Text: the drawing state (current font, alignments), turning UTF-8 text
// into lines measured with the active font, and handing each line to the
// font's glyph drawing. Two line builders: the classic one of draw_text and
// string_width (hard breaks, optional wrapping at white space) and the
// layout of text in a frame (text elements of layers), which places each
// line and supports spacings, justification and splitting long words.
// Main thread only.

#include <cstdint>

class CFontQV;
struct FontEffects;

struct TextLine {
    TextLine* next;
    uint32_t* text;      // into the list's buffer; ends at the next 0
    float xOffset;       // from alignment (layout only)
    float y;             // top of the line (layout only)
    float justifyGap;    // extra advance after each space (layout only)
    float width;         // measured width (layout only)
    bool lastOfParagraph;
    int32_t wordCount;
};

struct TextLineList {
    TextLine* head = nullptr;
    TextLine* tail = nullptr;
    int32_t count = 0;
    uint32_t* codePoints = nullptr; // the decoded text the lines point into
};

// Frees the lines and the buffer; the list is left empty.
void GR_Text_FreeLines(TextLineList* list);
bool GR_Text_IsWhiteSpace(uint32_t c);

// Classic lines: breaks at CR and LF (CR LF and LF CR count as one) and,
// with a wrap width (negative or 10,000,000: none), at white space. A null
// text leaves the list as it is.
void GR_Text_SplitLines(const char* text, int32_t wrapWidth, TextLineList* list);
// Lines of a frame: alignment's low byte is the horizontal mode (1 centre,
// 2 right, 3 justify), the bits above it the vertical one (1 middle, 2
// bottom, only when wrapping); wrap mode 1 splits words wider than the frame.
void GR_Text_LayoutLines(const char* text, TextLineList* list, int32_t frameWidth, int32_t frameHeight,
                         int32_t alignment, bool wrap, int32_t wrapMode, float letterSpacing, float lineSpacing,
                         float paragraphSpacing, float* widest, float* totalHeight);

// ---- state ------------------------------------------------------------------------------------
void GR_Text_SetFont(int32_t font);
int32_t GR_Text_GetFont();
void GR_Text_SetHalign(int32_t align);
int32_t GR_Text_GetHalign();
void GR_Text_SetValign(int32_t align);
int32_t GR_Text_GetValign();
// The font the next text operation uses: the current font when it exists,
// else the built-in default font (made when first needed).
CFontQV* GR_Text_SelectFont();
// Shutdown: the default font freed; font -1, alignments 0, draw colour the
// game's default and alpha 1.
void GR_Text_Reset();
// End of a game run: as GR_Text_Reset, keeping the default font.
void GR_Text_ClearState();

// ---- classic drawing and measuring (separation and wrap width -1: defaults) ---------------------
void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t wrapWidth);
void GR_Text_DrawColour(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, uint32_t c1,
                        uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
void GR_Text_DrawTransformed(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, float xscale,
                             float yscale, float angle);
void GR_Text_DrawTransformedColour(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                                   float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                                   uint32_t c4, float alpha);
int32_t GR_Text_Width(const char* text, int32_t separation, int32_t wrapWidth, float letterSpacing);
int32_t GR_Text_Height(const char* text, int32_t separation, int32_t wrapWidth);

// ---- layout drawing and measuring ----------------------------------------------------------------
// Lays the text out unwrapped in a font (the default one when it does not
// exist), leaving the current font as it was.
void GR_Text_Measure(const char* text, int32_t font, float letterSpacing, float lineSpacing, float paragraphSpacing,
                     float* width, float* height);
void GR_Text_MeasureWrapped(const char* text, int32_t font, int32_t frameWidth, bool wrap, int32_t wrapMode,
                            float letterSpacing, float lineSpacing, float paragraphSpacing, float* width,
                            float* height);
// Draws laid-out lines with the draw colour and alpha; effects (null: the
// font's own) decide the drop-shadow pass; baseline: lines drawn from their top.
void GR_Text_DrawLayout(float x, float y, const TextLineList* list, float letterSpacing, int32_t unused1,
                        int32_t unused2, const FontEffects* effects, bool baseline);
