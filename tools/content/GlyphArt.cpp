/*
 * Draws control icons into RGBA byte buffers from whole-pixel shapes and a font of 3 by 5 pixels.
 * A description is split at its colons, and the first field picks the branch of Draw that paints
 * on an Image, a clipped view of the caller's vector. Shapes go on from back to front, because a
 * written pixel replaces the one beneath and nothing is blended. Lettering a strip takes its own
 * way: it shares the font and the colours but writes straight into a buffer that must already have
 * its full size.
 */
#include "tools/content/GlyphArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

namespace {

struct Colour {
    // Three numbers make an opaque colour, while the cleared image around the shapes stays at
    // alpha 0.
    uint8_t r, g, b, a = 255;
};

constexpr Colour Outline{40, 28, 36};
constexpr Colour Ink{248, 248, 250};
constexpr Colour DarkInk{36, 36, 44};
constexpr Colour Body{70, 72, 84};
constexpr Colour Light{236, 236, 240};
constexpr Colour Lit{250, 210, 70};

const std::map<std::string, Colour>& Colours()
{
    static const std::map<std::string, Colour> colours = {
        {"green", {76, 170, 70}},  {"red", {206, 64, 58}},   {"blue", {62, 116, 214}},
        {"yellow", {226, 184, 48}}, {"grey", {96, 98, 110}}, {"dark", {52, 54, 64}},
        {"pink", {222, 110, 170}}, {"teal", {52, 170, 160}},
    };
    return colours;
}

// Five rows of three pixels per character ('#' set).
const char* CharRows(char c)
{
    // Character i is the pixel at column i % 3 of row i / 3, so 'L' reads "#..", four times, then
    // "###". Each string must have 15 characters, because the drawing loops read indices 0 to 14
    // without looking for an end. Letters are listed as capitals only, so callers raise the case
    // first.
    switch (c) {
    case 'A': return ".#.#.#####.##.#";
    case 'B': return "##.#.###.#.###.";
    case 'C': return ".###..#..#...##";
    case 'D': return "##.#.##.##.###.";
    case 'E': return "####..##.#..###";
    case 'F': return "####..##.#..#..";
    case 'G': return ".###..#.##.#.##";
    case 'H': return "#.##.#####.##.#";
    case 'I': return "###.#..#..#.###";
    case 'J': return "..#..#..##.#.#.";
    case 'K': return "#.##.###.#.##.#";
    case 'L': return "#..#..#..#..###";
    case 'M': return "#.########.##.#";
    case 'N': return "##.#.##.##.##.#";
    case 'O': return ".#.#.##.##.#.#.";
    case 'P': return "##.#.###.#..#..";
    case 'Q': return ".#.#.##.##.#.##";
    case 'R': return "##.#.###.#.##.#";
    case 'S': return ".###...#...###.";
    case 'T': return "###.#..#..#..#.";
    case 'U': return "#.##.##.##.####";
    case 'V': return "#.##.##.##.#.#.";
    case 'W': return "#.##.########.#";
    case 'X': return "#.##.#.#.#.##.#";
    case 'Y': return "#.##.#.#..#..#.";
    case 'Z': return "###..#.#.#..###";
    case '0': return "####.##.##.####";
    case '1': return ".#.##..#..#.###";
    case '2': return "##...#.#.#..###";
    case '3': return "##...#.#...###.";
    case '4': return "#.##.####..#..#";
    case '5': return "####..##...###.";
    case '6': return ".###..####.####";
    case '7': return "###..#.#..#..#.";
    case '8': return "####.#####.####";
    case '9': return "####.####..###.";
    case '+': return "....#.###.#....";
    case '-': return "......###......";
    case '=': return "...###...###...";
    case '*': return "#.#.#.#.#......";
    case '/': return "..#..#.#.#..#..";
    case '\\': return "#..#...#...#..#";
    case '.': return ".............#.";
    case ',': return "..........#.#..";
    case ';': return "....#.....#.#..";
    case '\'': return ".#..#..........";
    case '[': return "##.#..#..#..##.";
    case ']': return ".##..#..#..#.##";
    // A space ends up here too; callers draw nothing for it but still move on by one character.
    default: return nullptr;
    }
}

class Image {
public:
    Image(int32_t w, int32_t h, std::vector<uint8_t>* rgba) : w_(w), h_(h), rgba_(*rgba)
    {
        // Drops whatever the vector held and sizes it to the image, all transparent. The cast
        // comes first so that the product is worked out in size_t and not in 32 bits.
        rgba_.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    int32_t W() const { return w_; }
    int32_t H() const { return h_; }
    void Set(int32_t x, int32_t y, Colour c)
    {
        // The other shapes all reach the pixels through here, so they may run over the image's
        // sides and are simply cut off.
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &rgba_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    void Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c) // inclusive
    {
        // Both ends count: equal ends give one column or row, and an end before its start draws
        // nothing.
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) Set(x, y, c);
    }
    void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c)
    {
        Rect(x0, y0, x1, y0, c);
        Rect(x0, y1, x1, y1, c);
        Rect(x0, y0, x0, y1, c);
        Rect(x1, y0, x1, y1, c);
    }
    // A filled circle about (cx, cy), outlined unless the outline is the fill.
    void Disc(double cx, double cy, double r, Colour fill, Colour edge = Outline)
    {
        for (int32_t y = 0; y < h_; ++y)
            for (int32_t x = 0; x < w_; ++x) {
                // Measured from the pixel's middle, hence the 0.5. On a 16 pixel icon with r =
                // 7.5, row 8 has column 1 at a distance of 6.52, which is edge, and column 2 at
                // 5.52, which is fill.
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d <= r) Set(x, y, d > r - 1 ? edge : fill);
            }
    }
    // A rounded box: a rectangle without its corner pixels, outlined.
    void Cap(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour fill)
    {
        // Two rectangles, each one pixel short on opposite sides, together cover all but the four
        // corner pixels; the fill then leaves a line one pixel wide around it.
        Rect(x0 + 1, y0, x1 - 1, y1, Outline);
        Rect(x0, y0 + 1, x1, y1 - 1, Outline);
        Rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill);
    }
    // Text centred on (cx, cy); characters the font lacks are left out.
    void Text(const std::string& text, int32_t cx, int32_t cy, Colour c)
    {
        // A character takes three columns and a gap, with no gap after the last: three characters
        // are 11 wide and, about cx = 8, cover columns 3 to 13.
        const int32_t width = static_cast<int32_t>(text.size()) * 4 - 1;
        int32_t x = cx - width / 2;
        for (char ch : text) {
            // The step through unsigned char matters, since toupper is undefined for negative
            // values other than EOF, which a plain char may hold.
            const char* rows = CharRows(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
            for (int32_t i = 0; rows != nullptr && i < 15; ++i) {
                if (rows[i] == '#') Set(x + i % 3, cy - 2 + i / 3, c);
            }
            x += 4;
        }
    }
    // An arrow of size s pointing a way, its tip at (cx, cy) moved by s/2.
    void Arrow(const std::string& way, int32_t cx, int32_t cy, int32_t s, Colour c)
    {
        for (int32_t k = 0; k < s; ++k) {
            for (int32_t j = -k; j <= k; ++j) {
                // Row k is 2k + 1 pixels wide, starting from the tip. For s = 5, along runs from
                // -2 to 2, so an "up" arrow has its tip two rows above cy and a base nine pixels
                // wide two rows below.
                const int32_t along = k - s / 2, across = j;
                if (way == "up") Set(cx + across, cy + along, c);
                if (way == "down") Set(cx + across, cy - along, c);
                if (way == "left") Set(cx + along, cy + across, c);
                if (way == "right") Set(cx - along, cy + across, c);
            }
        }
    }

private:
    int32_t w_, h_;
    // Refers to the caller's vector, which has to outlive the Image and keep its size while shapes
    // are drawn.
    std::vector<uint8_t>& rgba_;
};

std::vector<std::string> Fields(const std::string& text)
{
    // Starts with one empty field, so the result is never empty and Draw can read f[0] unchecked.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ':') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

bool IsWay(const std::string& way) { return way == "up" || way == "down" || way == "left" || way == "right"; }

// An unknown name is no error: "face:A" without a colour is drawn in the fallback, Body.
Colour ColourOf(const std::string& name, Colour fallback)
{
    const auto found = Colours().find(name);
    return found != Colours().end() ? found->second : fallback;
}

// The shapes are about seven pixels across whatever the icon's size. A name that is not cross,
// circle or square falls through to the triangle, so the caller tests the name beforehand.
void PlayStationSymbol(Image& im, const std::string& symbol, double cx, double cy)
{
    if (symbol == "cross") {
        for (int32_t k = -3; k <= 3; ++k) {
            im.Set(static_cast<int32_t>(cx) + k, static_cast<int32_t>(cy) + k, Colour{140, 170, 240});
            im.Set(static_cast<int32_t>(cx) + k, static_cast<int32_t>(cy) - k, Colour{140, 170, 240});
        }
    } else if (symbol == "circle") {
        // A step of 0.05 radians at radius 3.2 moves 0.16 pixels, short enough to leave no holes
        // in the ring.
        for (double a = 0; a < 6.283; a += 0.05) {
            im.Set(static_cast<int32_t>(cx + std::cos(a) * 3.2), static_cast<int32_t>(cy + std::sin(a) * 3.2),
                   Colour{240, 110, 110});
        }
    } else if (symbol == "square") {
        im.Frame(static_cast<int32_t>(cx) - 3, static_cast<int32_t>(cy) - 3, static_cast<int32_t>(cx) + 3,
                 static_cast<int32_t>(cy) + 3, Colour{230, 140, 210});
    } else {
        // Climbs from the base to the tip; the integer halves give distances from the middle of 3,
        // 2, 2, 1, 1, 0, 0. The base row is filled in afterwards.
        for (int32_t k = 0; k <= 6; ++k) {
            const int32_t y = static_cast<int32_t>(cy) + 3 - k;
            im.Set(static_cast<int32_t>(cx) - (6 - k) / 2, y, Colour{90, 210, 180});
            im.Set(static_cast<int32_t>(cx) + (6 - k) / 2, y, Colour{90, 210, 180});
        }
        im.Rect(static_cast<int32_t>(cx) - 3, static_cast<int32_t>(cy) + 3, static_cast<int32_t>(cx) + 3,
                static_cast<int32_t>(cy) + 3, Colour{90, 210, 180});
    }
}

// False may come after some shapes are already painted, as with a key cap whose arrow is unknown,
// so the pixels mean nothing then.
bool Draw(Image& im, const std::vector<std::string>& f)
{
    const std::string& form = f[0];
    // Missing fields read as empty and are judged by each form; fields past the third are ignored.
    const std::string a = f.size() > 1 ? f[1] : "", b = f.size() > 2 ? f[2] : "";
    const int32_t w = im.W(), h = im.H();
    const double cx = w / 2.0, cy = h / 2.0;
    if (form == "face") {
        const bool symbol = a == "cross" || a == "circle" || a == "square" || a == "triangle";
        im.Disc(cx, cy, std::min(w, h) / 2.0 - 0.5, symbol ? DarkInk : ColourOf(b, Body));
        if (symbol) {
            // The half pixel makes the cast hit the middle column: a width of 17 gives 8.5 - 0.5 =
            // 8, and a width of 16 gives 7.5, cut to 7.
            PlayStationSymbol(im, a, cx - 0.5, cy - 0.5);
        } else {
            im.Text(a, w / 2, h / 2, Ink);
        }
        return true;
    }
    if (form == "faces") {
        const std::pair<const char*, std::pair<double, double>> spots[] = {
            {"n", {0, -1}}, {"e", {1, 0}}, {"s", {0, 1}}, {"w", {-1, 0}}};
        bool known = false;
        // All four discs are drawn whatever the name, and the result tells whether one was lit. At
        // 20 by 20 the centres lie 6 from the middle, so neighbours are 8.5 apart and discs of
        // radius 3.6 do not touch.
        for (const auto& [name, at] : spots) {
            const bool lit = a == name;
            known = known || lit;
            im.Disc(cx + at.first * w * 0.3, cy + at.second * h * 0.3, w * 0.18, lit ? Lit : Body);
        }
        return known;
    }
    if (form == "key" || form == "keyarrow") {
        // The order builds the key's depth. The light top covers the cap's upper outline, which is
        // redrawn one row higher, and stops short of the bottom: at height 16 it fills rows 1 to
        // 12, leaving 13 and 14 as the grey front and 15 as outline. The legend sits above the
        // middle to match.
        im.Cap(0, 1, w - 1, h - 1, Colour{150, 150, 162});
        im.Rect(1, 1, w - 2, h - 4, Light);
        im.Rect(2, 0, w - 3, 0, Outline);
        if (form == "keyarrow") {
            if (!IsWay(a)) return false;
            im.Arrow(a, w / 2, h / 2 - 1, 5, DarkInk);
            return true;
        }
        if (a.empty() || a.size() > 3) return false;
        im.Text(a, w / 2, h / 2 - 2, DarkInk);
        return true;
    }
    if (form == "dpad") {
        if (!IsWay(a)) return false;
        const Colour arm = ColourOf(b, Body);
        const int32_t t = w / 3;
        // Both dark bars go down before both fills, so the fills join into one cross with no line
        // through its hub.
        im.Rect(t, 0, w - 1 - t, h - 1, Outline);
        im.Rect(0, t, w - 1, h - 1 - t, Outline);
        im.Rect(t + 1, 1, w - 2 - t, h - 2, arm);
        im.Rect(1, t + 1, w - 2, h - 2 - t, arm);
        // The light ends at the hub: at 16 pixels t is 5, so "up" lights rows 1 to 5 of columns 6
        // to 9.
        if (a == "up") im.Rect(t + 1, 1, w - 2 - t, t, Lit);
        if (a == "down") im.Rect(t + 1, h - 1 - t, w - 2 - t, h - 2, Lit);
        if (a == "left") im.Rect(1, t + 1, t, h - 2 - t, Lit);
        if (a == "right") im.Rect(w - 1 - t, t + 1, w - 2, h - 2 - t, Lit);
        return true;
    }
    if (form == "stick") {
        if ((a != "L" && a != "R") || (!IsWay(b) && b != "click")) return false;
        im.Disc(cx, cy, w / 2.0 - 0.5, Body);
        // A pushed stick takes Body as its edge, which melts into the disc below; a pressed one
        // gets a dark ring.
        im.Disc(cx, cy, w / 2.0 - 3.5, b == "click" ? Lit : Colour{110, 112, 126}, b == "click" ? Outline : Body);
        im.Text(a, w / 2, h / 2, b == "click" ? DarkInk : Ink);
        if (b != "click") {
            // At 16 pixels a push right centres the arrow on column 8 + 5 = 13, with its tip at
            // 14, just inside the rim.
            const int32_t dx = b == "left" ? -1 : b == "right" ? 1 : 0, dy = b == "up" ? -1 : b == "down" ? 1 : 0;
            im.Arrow(b, w / 2 + dx * (w / 2 - 3), h / 2 + dy * (h / 2 - 3), 3, Lit);
        }
        return true;
    }
    if (form == "bumper" || form == "trigger" || form == "pill") {
        if (a.empty() || a.size() > 3) return false;
        if (form == "bumper") im.Cap(0, h / 4, w - 1, h - 1 - h / 4, Body);
        if (form == "trigger") {
            im.Cap(2, 0, w - 3, h - 1, Body);
            im.Rect(3, 1, w - 4, 2, Colour{110, 112, 126});
        }
        if (form == "pill") im.Cap(1, h / 4 + 1, w - 2, h - 2 - h / 4, Colour{110, 112, 126});
        im.Text(a, w / 2, h / 2, Ink);
        return true;
    }
    if (form == "mouse") {
        // Multiplied before dividing to lose less: a height of 24 gives 9, where 24 / 5 * 2 would
        // give 8.
        const int32_t split = h * 2 / 5;
        im.Cap(2, 0, w - 3, h - 1, Light);
        im.Rect(2, split, w - 3, split, Outline);
        im.Rect(w / 2, 0, w / 2, split, Outline);
        // The fills stop at the dividing lines: at width 16, left takes columns 3 to 7 and right 9
        // to 12, around the line in column 8. The middle button paints over that line.
        if (a == "left") im.Rect(3, 1, w / 2 - 1, split - 1, Lit);
        else if (a == "right") im.Rect(w / 2 + 1, 1, w - 4, split - 1, Lit);
        else if (a == "middle") im.Rect(w / 2 - 1, 1, w / 2 + 1, split - 1, Lit);
        else if (a == "wheelup") im.Arrow("up", w / 2, split + 4, 4, Colour{200, 120, 40});
        else if (a == "wheeldown") im.Arrow("down", w / 2, split + 4, 4, Colour{200, 120, 40});
        else return false;
        return true;
    }
    if (form == "touchpad") {
        im.Cap(0, h / 4, w - 1, h - 1 - h / 4, Body);
        im.Rect(2, h / 4 + 2, w - 3, h - 3 - h / 4, Colour{120, 124, 140});
        return true;
    }
    if (form == "plain") {
        im.Disc(cx, cy, w / 2.0 - 0.5, Body);
        return true;
    }
    return false;
}

} // namespace

bool GlyphArt_Draw(const std::string& glyph, int32_t width, int32_t height, std::vector<uint8_t>* rgba)
{
    // Refused before the Image is made, so the caller's vector is untouched; a description refused
    // later leaves it resized and cleared or partly painted.
    if (width < 8 || height < 8) return false;
    Image image(width, height, rgba);
    return Draw(image, Fields(glyph));
}

// Paints over what the strip already shows. The buffer must hold stripWidth * height * 4 bytes and
// the icon's columns must lie within the strip, because only the icon's own bounds are checked.
void GlyphArt_Letter(const std::string& text, int32_t stripWidth, int32_t x0, int32_t width, int32_t height,
                     std::vector<uint8_t>* rgba)
{
    if (text.empty()) return;
    const int32_t cells = static_cast<int32_t>(text.size()) * 4 - 1;
    // Room for the edge pixel on each side of the letters.
    const int32_t scale = std::max(1, std::min((width - 4) / cells, (height - 4) / 5));
    // "ABC" on 32 by 16 pixels has 11 cells; 28 / 11 and 12 / 5 both give a scale of 2, so left is
    // x0 + 5 and top is 3.
    const int32_t left = x0 + (width - cells * scale) / 2, top = (height - 5 * scale) / 2;
    auto set = [&](int32_t x, int32_t y, Colour c) {
        // Cuts at the icon's sides, not the strip's, so text too long at scale 1 cannot spill into
        // a neighbour.
        if (x < x0 || y < 0 || x >= x0 + width || y >= height) return;
        uint8_t* p = &(*rgba)[(static_cast<size_t>(y) * stripWidth + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    // The letters' pixels, then the edge around them, then the letters.
    std::vector<std::pair<int32_t, int32_t>> ink;
    for (size_t k = 0; k < text.size(); ++k) {
        const char* rows = CharRows(static_cast<char>(std::toupper(static_cast<unsigned char>(text[k]))));
        for (int32_t i = 0; rows != nullptr && i < 15; ++i) {
            if (rows[i] != '#') continue;
            for (int32_t dy = 0; dy < scale; ++dy)
                for (int32_t dx = 0; dx < scale; ++dx)
                    ink.emplace_back(left + (static_cast<int32_t>(k) * 4 + i % 3) * scale + dx, top + (i / 3) * scale + dy);
        }
    }
    for (const auto& [x, y] : ink)
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) set(x + dx, y + dy, Outline);
    // The edge squares also covered the letters' own pixels, so the ink has to go on again last.
    for (const auto& [x, y] : ink) set(x, y, Ink);
}
