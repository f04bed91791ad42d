#include "tools/content/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>

#include "tools/content/GlyphArt.h"

namespace {

struct Colour {
    uint8_t r, g, b, a = 255;
};

constexpr Colour Outline{40, 28, 36};

// FNV-1a: the same text gives the same colours on every machine.
uint32_t NameHash(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

Colour Hue(uint32_t seed)
{
    const double h = (seed % 360) / 60.0;
    const double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
    double r = 0, g = 0, b = 0;
    if (h < 1) r = 1, g = x;
    else if (h < 2) r = x, g = 1;
    else if (h < 3) g = 1, b = x;
    else if (h < 4) g = x, b = 1;
    else if (h < 5) r = x, b = 1;
    else r = 1, b = x;
    auto level = [](double v) { return static_cast<uint8_t>(70 + v * 150); };
    return {level(r), level(g), level(b)};
}

Colour Shade(Colour c, double f)
{
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// One frame being drawn, inside the strip.
class Canvas {
public:
    Canvas(std::vector<uint8_t>& strip, int32_t stripWidth, int32_t left, int32_t w, int32_t h)
        : strip_(strip), stripWidth_(stripWidth), left_(left), w_(w), h_(h)
    {
    }
    int32_t W() const { return w_; }
    int32_t H() const { return h_; }

    void Set(int32_t x, int32_t y, Colour c)
    {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &strip_[(static_cast<size_t>(y) * stripWidth_ + left_ + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    void Rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c) // inclusive
    {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) Set(x, y, c);
    }
    // An ellipse about (cx, cy) with radii rx, ry, filled, with an outline.
    void Ellipse(double cx, double cy, double rx, double ry, Colour fill, bool outline = true)
    {
        for (int32_t y = 0; y < h_; ++y)
            for (int32_t x = 0; x < w_; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                const double d = dx * dx + dy * dy;
                if (d > 1) continue;
                const double edge = 1 - 2.0 / std::min(rx, ry);
                Set(x, y, outline && d > edge * edge ? Outline : fill);
            }
    }
    void Frame(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c)
    {
        Rect(x0, y0, x1, y0, c);
        Rect(x0, y1, x1, y1, c);
        Rect(x0, y0, x0, y1, c);
        Rect(x1, y0, x1, y1, c);
    }
    void Line(double x0, double y0, double x1, double y1, Colour c)
    {
        const int32_t steps = static_cast<int32_t>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int32_t i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            Set(static_cast<int32_t>(std::floor(x0 + (x1 - x0) * t)), static_cast<int32_t>(std::floor(y0 + (y1 - y0) * t)), c);
        }
    }

private:
    std::vector<uint8_t>& strip_;
    int32_t stripWidth_, left_, w_, h_;
};

// A block of stone: bevelled light top-left, dark bottom-right, a crack.
void Block(Canvas& c, int32_t, uint32_t)
{
    const Colour face{150, 132, 118}, light{196, 180, 164}, dark{92, 78, 70};
    c.Rect(0, 0, c.W() - 1, c.H() - 1, face);
    c.Rect(0, 0, c.W() - 1, 1, light);
    c.Rect(0, 0, 1, c.H() - 1, light);
    c.Rect(0, c.H() - 2, c.W() - 1, c.H() - 1, dark);
    c.Rect(c.W() - 2, 0, c.W() - 1, c.H() - 1, dark);
    c.Frame(0, 0, c.W() - 1, c.H() - 1, Outline);
    c.Line(c.W() * 0.3, c.H() * 0.35, c.W() * 0.55, c.H() * 0.55, dark);
}

// Tumbo: a round orange body with a pale belly, two eyes looking the way he
// faces (right), and feet that swing from frame to frame.
// The body in the box (x0, y0) w x h of the frame.
void PlayerBody(Canvas& c, int32_t frame, double x0, double y0, double w, double h)
{
    const Colour body{236, 140, 48}, belly{252, 214, 160}, foot{120, 64, 30}, white{255, 255, 255};
    const double swing = std::sin(frame * 0.7) * w * 0.12;
    c.Ellipse(x0 + w * 0.35 + swing, y0 + h - 3, w * 0.16, 3, foot);
    c.Ellipse(x0 + w * 0.65 - swing, y0 + h - 3, w * 0.16, 3, foot);
    c.Ellipse(x0 + w * 0.5, y0 + h * 0.55, w * 0.42, h * 0.4, body);
    c.Ellipse(x0 + w * 0.5, y0 + h * 0.65, w * 0.24, h * 0.22, belly, false);
    for (double ex : {0.5, 0.72}) {
        c.Ellipse(x0 + w * ex, y0 + h * 0.4, w * 0.1, h * 0.09, white);
        c.Set(static_cast<int32_t>(x0 + w * ex + 1), static_cast<int32_t>(y0 + h * 0.4), Outline);
    }
    c.Ellipse(x0 + w * 0.5, y0 + h * 0.16, w * 0.08, h * 0.08, body); // a tuft on top
}

void Player(Canvas& c, int32_t frame, uint32_t)
{
    PlayerBody(c, frame, 0, 0, c.W(), c.H());
}

// Tumbo punching: the body in a box as tall as the frame and 24 px wide at
// its left, the fist thrown out to the right over the first frames and held
// at the frame's edge after. The punch's attack area is this sprite's mask,
// so the fist is what reaches an enemy ahead of him: low, at his belly, where
// the small ones stand.
void Puncher(Canvas& c, int32_t frame, uint32_t)
{
    const double bw = 24, h = c.H(), fist = 6;
    PlayerBody(c, frame, 0, 0, bw, h);
    const double reach = std::min(frame, 4) / 4.0;
    const double fx = bw - fist + reach * (c.W() - bw);
    c.Ellipse(fx, h * 0.75, fist, fist, Colour{236, 140, 48});
}

// Tumbo punching upwards: the body in a 32 px box at the frame's bottom, the
// fist thrown up to the frame's top.
void PuncherUp(Canvas& c, int32_t frame, uint32_t)
{
    const double bh = 32, w = c.W(), fist = 5;
    PlayerBody(c, frame, 0, c.H() - bh, w, bh);
    const double reach = std::min(frame, 4) / 4.0;
    const double fy = c.H() - bh + fist - reach * (c.H() - bh);
    c.Ellipse(w * 0.5, fy, fist, fist, Colour{236, 140, 48});
}

// Tumbo swimming: the round body stretched out level, head to the right (the
// heading the sprite is turned to), feet kicking behind him from frame to
// frame, an arm stroking under the belly and a bubble rising from his mouth.
// The swole form is bigger and redder, with a thick forearm.
void SwimmerBody(Canvas& c, int32_t frame, bool swole)
{
    const Colour body = swole ? Colour{214, 96, 44} : Colour{236, 140, 48};
    const Colour belly{252, 214, 160}, foot{120, 64, 30}, white{255, 255, 255}, bubble{210, 240, 255, 220};
    const double w = c.W(), h = c.H();
    const double kick = std::sin(frame * std::numbers::pi / 2) * h * 0.12;
    c.Ellipse(w * 0.13, h * 0.42 + kick, w * 0.09, h * 0.12, foot);
    c.Ellipse(w * 0.13, h * 0.66 - kick, w * 0.09, h * 0.12, foot);
    c.Ellipse(w * 0.3, h * 0.2, w * 0.1, h * 0.12, body); // the tuft, streaming back
    c.Ellipse(w * 0.52, h * 0.5, w * (swole ? 0.38 : 0.34), h * (swole ? 0.42 : 0.36), body);
    c.Ellipse(w * 0.5, h * 0.62, w * 0.2, h * 0.12, belly, false);
    // The eye looks ahead: white with the pupil at its front.
    c.Ellipse(w * 0.74, h * 0.4, 2.2, 2.4, white, false);
    c.Set(static_cast<int32_t>(w * 0.74) + 1, static_cast<int32_t>(h * 0.4), Outline);
    // The stroking arm, in front of the body: forward on even frames.
    const double reach = (frame % 2 == 0 ? 0.1 : -0.08) * w;
    c.Ellipse(w * 0.55 + reach, h * 0.86, w * (swole ? 0.14 : 0.1), h * (swole ? 0.14 : 0.1), body);
    const double rise = (frame % 4) * h * 0.06;
    c.Ellipse(w * 0.93, h * 0.32 - rise, 2.0, 2.0, bubble, false);
    c.Ellipse(w * 0.97, h * 0.14 - rise, 1.2, 1.2, bubble, false);
}

void Swimmer(Canvas& c, int32_t frame, uint32_t)
{
    SwimmerBody(c, frame, false);
}

void SwimmerSwole(Canvas& c, int32_t frame, uint32_t)
{
    SwimmerBody(c, frame, true);
}

// An onion: a pale purple bulb with stripes, a green sprout on top.
void Onion(Canvas& c, int32_t frame, uint32_t)
{
    const Colour bulb{212, 150, 214}, stripe{168, 100, 176}, sprout{88, 170, 64};
    const double w = c.W(), h = c.H();
    const double bob = (frame % 2) * 0.5;
    c.Ellipse(w * 0.5, h * 0.62 + bob, w * 0.42, h * 0.36, bulb);
    c.Line(w * 0.5, h * 0.32 + bob, w * 0.5, h * 0.9 + bob, stripe);
    c.Line(w * 0.3, h * 0.45 + bob, w * 0.35, h * 0.85 + bob, stripe);
    c.Line(w * 0.7, h * 0.45 + bob, w * 0.65, h * 0.85 + bob, stripe);
    c.Rect(static_cast<int32_t>(w * 0.45), 0, static_cast<int32_t>(w * 0.55), static_cast<int32_t>(h * 0.3), sprout);
    c.Line(w * 0.5, h * 0.15, w * 0.25, 0, sprout);
}

// A crab: a red shell, two raised claws, legs at the sides, eyes on stalks.
void Crab(Canvas& c, int32_t frame, uint32_t)
{
    const Colour shell{214, 64, 48}, claw{236, 96, 72}, white{255, 255, 255};
    const double w = c.W(), h = c.H();
    const double lift = (frame % 2) * 1.0;
    for (double lx : {0.18, 0.3, 0.7, 0.82}) c.Line(w * lx, h * 0.7, w * lx + (lx < 0.5 ? -2 : 2), h - 1, Outline);
    c.Ellipse(w * 0.5, h * 0.62, w * 0.36, h * 0.24, shell);
    c.Ellipse(w * 0.14, h * 0.3 - lift, w * 0.13, h * 0.16, claw);
    c.Ellipse(w * 0.86, h * 0.3 - lift, w * 0.13, h * 0.16, claw);
    for (double ex : {0.4, 0.6}) {
        c.Line(w * ex, h * 0.45, w * ex, h * 0.3, Outline);
        c.Set(static_cast<int32_t>(w * ex), static_cast<int32_t>(h * 0.28), white);
    }
}

// An alligator side on: a long green body on short legs, a wide snout to
// the right with a row of teeth, a ridge of scutes along the back and an
// eye; the legs step with the frame.
void Gator(Canvas& c, int32_t frame, uint32_t)
{
    const Colour body{72, 150, 64}, belly{170, 200, 110}, ridge{40, 96, 40}, white{255, 255, 255};
    const double w = c.W(), h = c.H();
    const double step = (frame % 2 == 0 ? 1.0 : -1.0) * h * 0.05;
    for (double lx : {0.3, 0.62}) {
        c.Rect(static_cast<int32_t>(w * lx), static_cast<int32_t>(h * 0.7 + step),
               static_cast<int32_t>(w * lx + w * 0.08), static_cast<int32_t>(h - 1), ridge);
        c.Rect(static_cast<int32_t>(w * (lx + 0.08)), static_cast<int32_t>(h * 0.7 - step),
               static_cast<int32_t>(w * (lx + 0.14)), static_cast<int32_t>(h - 1), ridge);
    }
    c.Ellipse(w * 0.4, h * 0.55, w * 0.36, h * 0.22, body);
    c.Ellipse(w * 0.4, h * 0.66, w * 0.3, h * 0.1, belly);
    c.Rect(static_cast<int32_t>(w * 0.66), static_cast<int32_t>(h * 0.45), static_cast<int32_t>(w - 2),
           static_cast<int32_t>(h * 0.62), body);
    for (double tx = 0.7; tx < 0.97; tx += 0.06)
        c.Set(static_cast<int32_t>(w * tx), static_cast<int32_t>(h * 0.62), white);
    for (double sx = 0.12; sx < 0.66; sx += 0.08)
        c.Ellipse(w * sx, h * 0.34, w * 0.025, h * 0.05, ridge);
    c.Ellipse(w * 0.66, h * 0.4, w * 0.04, h * 0.07, white);
    c.Set(static_cast<int32_t>(w * 0.67), static_cast<int32_t>(h * 0.4), Outline);
}

// The alligator rolled into a ball: a green disc with its belly band and
// back ridge, turned a step further with every frame.
void GatorBall(Canvas& c, int32_t frame, uint32_t)
{
    const Colour body{72, 150, 64}, belly{170, 200, 110}, ridge{40, 96, 40};
    const double w = c.W(), h = c.H(), r = std::min(w, h) / 2.0 - 0.5;
    c.Ellipse(w * 0.5, h * 0.5, r, r, body);
    const double a = frame * 0.785398;
    c.Ellipse(w * 0.5 + std::cos(a) * r * 0.45, h * 0.5 + std::sin(a) * r * 0.45, r * 0.35, r * 0.35, belly);
    for (int32_t k = 0; k < 5; ++k) {
        const double e = a + 3.14159 + (k - 2) * 0.35;
        c.Ellipse(w * 0.5 + std::cos(e) * r * 0.8, h * 0.5 + std::sin(e) * r * 0.8, 1.5, 1.5, ridge);
    }
}

// The Brimble boss: a round purple mascot with a propeller cap, big eyes
// and a grin (or squinting, hurt); frames bob the body and turn the
// propeller.
void BrimbleBody(Canvas& c, int32_t frame, bool hurt)
{
    const Colour body{150, 92, 196}, belly{206, 170, 228}, cap{240, 200, 60}, white{255, 255, 255},
        mouth{90, 30, 60};
    const double w = c.W(), h = c.H();
    const double bob = (frame % 2) * 1.0;
    c.Ellipse(w * 0.5, h * 0.58 + bob, w * 0.44, h * 0.38, body);
    c.Ellipse(w * 0.5, h * 0.7 + bob, w * 0.26, h * 0.18, belly, false);
    c.Rect(static_cast<int32_t>(w * 0.46), static_cast<int32_t>(h * 0.1 + bob), static_cast<int32_t>(w * 0.54),
           static_cast<int32_t>(h * 0.22 + bob), cap);
    const double spin = (frame % 4) * 0.25;
    c.Line(w * (0.3 + spin * 0.2), h * 0.1 + bob, w * (0.7 - spin * 0.2), h * 0.1 + bob, cap);
    for (double ex : {0.36, 0.64}) {
        if (hurt) {
            c.Line(w * ex - 3, h * 0.42 + bob, w * ex + 3, h * 0.48 + bob, Outline);
            c.Line(w * ex - 3, h * 0.48 + bob, w * ex + 3, h * 0.42 + bob, Outline);
        } else {
            c.Ellipse(w * ex, h * 0.45 + bob, w * 0.08, h * 0.09, white);
            c.Rect(static_cast<int32_t>(w * ex), static_cast<int32_t>(h * 0.45 + bob), static_cast<int32_t>(w * ex) + 1,
                   static_cast<int32_t>(h * 0.45 + bob) + 1, Outline);
        }
    }
    c.Line(w * 0.4, h * 0.6 + bob, w * 0.6, h * 0.6 + bob, mouth);
}

void Brimble(Canvas& c, int32_t frame, uint32_t)
{
    BrimbleBody(c, frame, false);
}

void BrimbleHurt(Canvas& c, int32_t frame, uint32_t)
{
    BrimbleBody(c, frame, true);
}

// The slime blaster's nozzle: a grey barrel pointing left with a green rim.
void Blaster(Canvas& c, int32_t, uint32_t)
{
    const Colour barrel{130, 136, 150}, light{186, 192, 204}, rim{140, 214, 18};
    const int32_t w = c.W(), h = c.H();
    c.Rect(2, h / 4, w - 1, h - 1 - h / 4, barrel);
    c.Rect(2, h / 4, w - 1, h / 4 + 1, light);
    c.Rect(0, h / 4 - 1, 2, h - h / 4, rim);
    c.Frame(0, h / 4 - 1, w - 1, h - h / 4, Outline);
}

// A freed friend: a small round critter with ears, its colour from the seed.
void Friend(Canvas& c, int32_t frame, uint32_t seed)
{
    const Colour fur = Hue(seed % 360), white{255, 255, 255};
    const double w = c.W(), h = c.H();
    const double flap = (frame % 2) * 1.0;
    c.Ellipse(w * 0.22, h * 0.3 - flap, w * 0.14, h * 0.16, fur);
    c.Ellipse(w * 0.78, h * 0.3 - flap, w * 0.14, h * 0.16, fur);
    c.Ellipse(w * 0.5, h * 0.58, w * 0.38, h * 0.36, fur);
    for (double ex : {0.38, 0.62}) c.Set(static_cast<int32_t>(w * ex), static_cast<int32_t>(h * 0.5), white);
    c.Line(w * 0.44, h * 0.7, w * 0.56, h * 0.7, Outline);
}

// A collision mask: a flat fill (the empty mask has no pixels at all).
void Mask(Canvas& c, int32_t, uint32_t seed)
{
    if (seed == NameHash("spr_empty_mask")) return;
    c.Rect(0, 0, c.W() - 1, c.H() - 1, Colour{255, 255, 255, 160});
}

// A band of water: a deep blue body under a pale crest. Every pixel is
// opaque, so the precise mask made from it covers the whole image.
void WaterSurface(Canvas& c, int32_t, uint32_t)
{
    const Colour body{48, 112, 200}, crest{170, 214, 248};
    c.Rect(0, 0, c.W() - 1, c.H() - 1, body);
    c.Rect(0, 0, c.W() - 1, std::max(0, c.H() / 8 - 1), crest);
}

void Particle(Canvas& c, int32_t, uint32_t)
{
    const double r = std::min(c.W(), c.H()) / 2.0;
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < c.W(); ++x) {
            const double d = std::hypot(x + 0.5 - c.W() / 2.0, y + 0.5 - c.H() / 2.0) / r;
            if (d < 1) c.Set(x, y, Colour{255, 255, 255, static_cast<uint8_t>(255 * (1 - d) * (1 - d))});
        }
}

// A menu panel: a rounded frame with a lighter inside.
void Panel(Canvas& c, int32_t frame, uint32_t seed)
{
    const Colour fill = Shade(Hue(seed), 0.6 + 0.1 * frame);
    c.Rect(1, 0, c.W() - 2, c.H() - 1, fill);
    c.Rect(0, 1, c.W() - 1, c.H() - 2, fill);
    c.Frame(1, 1, c.W() - 2, c.H() - 2, Shade(fill, 1.5));
}

// A level picture: sky, sun and a green hill.
void Picture(Canvas& c, int32_t, uint32_t seed)
{
    c.Rect(0, 0, c.W() - 1, c.H() - 1, Colour{120, 180, 236});
    c.Ellipse(c.W() * (0.2 + (seed % 50) / 100.0), c.H() * 0.25, c.W() * 0.1, c.H() * 0.1, Colour{255, 224, 96}, false);
    c.Ellipse(c.W() * 0.5, c.H() * 1.1, c.W() * 0.7, c.H() * 0.5, Colour{96, 176, 72});
    c.Frame(0, 0, c.W() - 1, c.H() - 1, Outline);
}

// The game's name as its logo: "LANTERNHOP" in bold letters as large as
// the canvas's width takes them, gold over warm orange inside a dark
// outline, along the canvas's top (the title figure stands below the
// middle), with a small lit lantern hanging from its first letter where
// there is height for one.
void Logo(Canvas& c, int32_t, uint32_t)
{
    const std::string word = "LANTERNHOP";
    constexpr int32_t kLanternH = 19, kHook = 3;
    const int32_t fontW = static_cast<int32_t>(word.size()) * (kLogoLetterW + 1) - 1;
    const int32_t s = std::max(1, std::min((c.W() - 4) / fontW, (c.H() - 4) / kLogoLetterH));
    const int32_t left = (c.W() - fontW * s) / 2, top = 2;
    const Colour gold{252, 210, 72}, orange{236, 132, 44};
    // Outline first, under every letter pixel, then the fill over it.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < word.size(); ++i) {
            const char* rows = SpriteArt_LogoLetter(word[i]);
            for (int32_t k = 0; k < kLogoLetterW * kLogoLetterH; ++k) {
                if (rows[k] != '#') continue;
                const int32_t x0 = left + (static_cast<int32_t>(i) * (kLogoLetterW + 1) + k % kLogoLetterW) * s;
                const int32_t y0 = top + k / kLogoLetterW * s;
                if (pass == 0) {
                    c.Rect(x0 - 1, y0 - 1, x0 + s, y0 + s, Outline);
                } else {
                    c.Rect(x0, y0, x0 + s - 1, y0 + s - 1, k / kLogoLetterW < kLogoLetterH / 2 ? gold : orange);
                }
            }
        }
    }
    const int32_t hookTop = top + kLogoLetterH * s + 1;
    if (c.H() < hookTop + kHook + kLanternH) return;
    // The lantern: a hook, a cap, a glowing glass and a foot.
    const int32_t lx = left + s * 2, ly = hookTop + kHook;
    const Colour metal{96, 64, 52}, glow{255, 236, 140}, flame{255, 170, 60};
    c.Line(lx, hookTop, lx, ly + 3, metal);
    c.Rect(lx - 4, ly + 3, lx + 3, ly + 5, metal);
    c.Ellipse(lx, ly + 11.5, 5.5, 6.5, glow);
    c.Ellipse(lx, ly + 12.5, 2, 3, flame, false);
    c.Rect(lx - 3, ly + 17, lx + 2, ly + 18, metal);
}

// The light of a lantern: a warm glow fading out to the edges, for behind
// the logo.
void Glow(Canvas& c, int32_t, uint32_t)
{
    for (int32_t y = 0; y < c.H(); ++y) {
        for (int32_t x = 0; x < c.W(); ++x) {
            const double dx = (x + 0.5 - c.W() / 2.0) / (c.W() / 2.0), dy = (y + 0.5 - c.H() / 2.0) / (c.H() / 2.0);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1) continue;
            c.Set(x, y, Colour{255, 226, 150, static_cast<uint8_t>(std::lround(150 * (1 - d) * (1 - d)))});
        }
    }
}

// A slider's track: a dark groove with a light rim and ticks at its
// quarters, so the knob's place along it reads as a value.
void SliderBar(Canvas& c, int32_t, uint32_t)
{
    const Colour groove{44, 40, 60}, rim{210, 206, 226}, tick{120, 116, 150};
    c.Rect(1, 0, c.W() - 2, c.H() - 1, rim);
    c.Rect(0, 1, c.W() - 1, c.H() - 2, rim);
    c.Rect(1, 1, c.W() - 2, c.H() - 2, groove);
    for (int32_t q = 1; q < 4; ++q) c.Rect(c.W() * q / 4, 2, c.W() * q / 4, c.H() - 3, tick);
}

// A slider's knob: a round gold button with a bright top and an outline.
void SliderKnob(Canvas& c, int32_t, uint32_t)
{
    c.Ellipse(c.W() / 2.0, c.H() / 2.0, c.W() / 2.0, c.H() / 2.0, Colour{250, 196, 56});
    c.Ellipse(c.W() / 2.0, c.H() * 0.38, c.W() * 0.22, c.H() * 0.16, Colour{255, 244, 190}, false);
}

// A five-pointed star.
void Star(Canvas& c, int32_t, uint32_t)
{
    const double cx = c.W() / 2.0, cy = c.H() / 2.0, R = std::min(cx, cy) - 0.5, r = R * 0.45;
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < c.W(); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double a = std::atan2(dy, dx) + std::numbers::pi / 2;
            const double sector = std::fmod(a + 4 * std::numbers::pi, 2 * std::numbers::pi / 5) / (2 * std::numbers::pi / 5);
            const double limit = r + (R - r) * std::fabs(1 - 2 * sector);
            if (std::hypot(dx, dy) <= limit) c.Set(x, y, Colour{250, 206, 60});
        }
}

// One thumb up in the half of the canvas from x0: a fist with the thumb
// raised; earned in gold, not earned as a grey outline.
void ThumbUp(Canvas& c, int32_t x0, bool earned)
{
    const Colour gold{250, 206, 60}, grey{120, 120, 132, 160};
    const Colour fill = earned ? gold : grey;
    const int32_t w = c.W() / 2, h = c.H();
    const int32_t fistTop = h / 2, fistLeft = x0 + w / 4, fistRight = x0 + w - 2;
    c.Rect(fistLeft, fistTop, fistRight, h - 2, fill);
    c.Frame(fistLeft, fistTop, fistRight, h - 2, Outline);
    for (int32_t y = fistTop + 2; y < h - 2; y += 2) c.Rect(fistLeft + 2, y, fistRight - 1, y, Shade(fill, 0.8));
    const int32_t thumbLeft = fistLeft + 1, thumbRight = fistLeft + std::max(2, w / 4);
    c.Rect(thumbLeft, 1, thumbRight, fistTop, fill);
    c.Frame(thumbLeft, 1, thumbRight, fistTop, Outline);
}

// A rating of two thumbs, the first `earned` of them up in gold.
template <int earned>
void Thumbs(Canvas& c, int32_t, uint32_t)
{
    ThumbUp(c, 0, earned >= 1);
    ThumbUp(c, c.W() / 2, earned >= 2);
}

// A control icon: a key cap.
void Icon(Canvas& c, int32_t, uint32_t seed)
{
    const Colour cap{224, 224, 230}, side{150, 150, 162};
    c.Rect(1, 1, c.W() - 2, c.H() - 2, side);
    c.Rect(2, 1, c.W() - 3, c.H() - 4, cap);
    c.Frame(1, 1, c.W() - 2, c.H() - 2, Outline);
    c.Rect(c.W() / 2 - 2, c.H() / 2 - 3, c.W() / 2 + 1, c.H() / 2, Shade(Hue(seed), 0.8));
}

// A tile sheet of 16-pixel tiles: tile 0 empty, tile 1 ground with grass,
// tile 2 stone, then bricks of varying colours.
void Tiles(Canvas& c, int32_t, uint32_t seed)
{
    const int32_t columns = c.W() / 16, rows = c.H() / 16;
    for (int32_t t = 1; t < columns * rows; ++t) {
        const int32_t x0 = (t % columns) * 16, y0 = (t / columns) * 16;
        if (t == 1) {
            c.Rect(x0, y0, x0 + 15, y0 + 15, Colour{132, 86, 52});
            c.Rect(x0, y0, x0 + 15, y0 + 3, Colour{86, 170, 60});
            for (int32_t k = 0; k < 4; ++k) c.Set(x0 + 2 + k * 4, y0 + 8 + (k % 2) * 4, Colour{100, 64, 40});
        } else if (t == 2) {
            c.Rect(x0, y0, x0 + 15, y0 + 15, Colour{150, 150, 160});
            c.Frame(x0, y0, x0 + 15, y0 + 15, Colour{96, 96, 108});
        } else {
            const Colour brick = Shade(Hue(seed + static_cast<uint32_t>(t) * 37), 0.8);
            c.Rect(x0, y0, x0 + 15, y0 + 15, brick);
            c.Rect(x0, y0 + 7, x0 + 15, y0 + 7, Shade(brick, 0.6));
            c.Rect(x0 + 7, y0, x0 + 7, y0 + 7, Shade(brick, 0.6));
            c.Rect(x0 + 3, y0 + 8, x0 + 3, y0 + 15, Shade(brick, 0.6));
        }
    }
}

// The reactive tile set, 24 x 24 tiles: every tile of the reactive
// layer's catalogue (one shape in four colours, with the sides on which it
// joins its neighbours) in its colour, its closed sides outlined and its
// open sides running on into the next tile; lone tiles (no open side) carry
// a gem. Tiles outside the catalogue are plain grey stone; tile 0 is empty.
namespace reactive_art {

struct Group {
    int32_t tiles[4];
    int32_t mask; // 1 open left, 2 right, 4 up, 8 down
};

std::vector<Group> Catalogue()
{
    std::vector<Group> groups;
    const int32_t block[4][5] = {{-1, 10, 11, 9, -1}, {10, 15, 15, 15, 9}, {6, 15, 15, 15, 5}, {-1, 6, 7, 5, -1}};
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 5; ++c) {
            if (block[r][c] < 0) continue;
            const int32_t t = 24 * r + c;
            groups.push_back({{t, t + 6, t + 12, t + 18}, block[r][c]});
            groups.push_back({{t + 96, t + 102, t + 108, t + 114}, block[r][c]});
        }
    for (int32_t r = 16; r <= 23; ++r)
        for (int32_t c = 3; c <= 5; ++c) {
            const bool small = r == 19 || r == 20;
            if (small && c == 5) continue;
            const int32_t v = r < 19 ? r - 16 : (small ? (r - 19) * 2 : r - 21);
            const int32_t u = small ? (c - 3) * 2 : c - 3;
            const int32_t t = 24 * r + c;
            groups.push_back({{t, t + 3, t + 6, t + 9}, (u > 0 ? 1 : 0) + (u < 2 ? 2 : 0) + (v > 0 ? 4 : 0) + (v < 2 ? 8 : 0)});
        }
    const int32_t listed[26][9] = {
        {192, 201, 204, 210, 240, 272, 252, 258, 2},  {193, 202, 205, 211, 241, 273, 253, 259, 3},
        {194, 222, 206, 212, 242, 274, 255, 260, 1},  {195, 225, 207, 213, 243, 297, 256, 261, 8},
        {196, 226, 208, 214, 244, 298, 276, 262, 12}, {216, 246, 228, 234, 268, 318, 277, 282, 4},
        {363, 366, 369, 372, 314, 345, 301, 306, 0},  {217, 249, 229, 235, 291, 321, 278, 283, 15},
        {218, 250, 230, 236, 292, 322, 279, 284, 15}, {219, 270, 231, 237, 312, 342, 280, 285, 15},
        {220, 271, 232, 238, 313, 344, 300, 286, 15}, {5, 59, 113, 191, 365, 491, 473, 551, 6},
        {29, 83, 137, 215, 461, 47, 497, 575, 5},     {53, 107, 161, 239, 485, 65, 521, 168, 10},
        {77, 131, 185, 263, 4, 71, 545, 172, 9},      {101, 155, 209, 287, 6, 72, 569, 174, 11},
        {125, 179, 233, 311, 10, 76, 100, 178, 7},    {149, 203, 257, 335, 11, 78, 102, 180, 13},
        {173, 227, 281, 359, 12, 82, 106, 184, 14},   {197, 251, 305, 383, 16, 84, 108, 186, 15},
        {221, 275, 329, 407, 17, 88, 112, 190, 15},   {245, 299, 353, 431, 18, 89, 114, 302, 15},
        {269, 323, 377, 455, 22, 90, 118, 303, 15},   {293, 347, 401, 479, 23, 94, 119, 304, 15},
        {317, 371, 425, 503, 35, 95, 143, 307, 15},   {341, 467, 449, 527, 41, 96, 167, 308, 15}};
    for (const auto& row : listed) {
        groups.push_back({{row[0], row[1], row[2], row[3]}, row[8]});
        groups.push_back({{row[4], row[5], row[6], row[7]}, row[8]});
    }
    return groups;
}

// The four colours: red, yellow, blue, purple.
constexpr Colour kColours[4] = {{224, 60, 40}, {255, 231, 55}, {10, 137, 255}, {204, 105, 228}};

void Tile(Canvas& c, int32_t x0, int32_t y0, Colour fill, int32_t mask)
{
    const Colour edge = Shade(fill, 0.45), light = Shade(fill, 1.25);
    c.Rect(x0, y0, x0 + 15, y0 + 15, fill);
    // A highlight band and speckles: the face reads as one material across
    // joined tiles.
    c.Rect(x0, y0 + 3, x0 + 15, y0 + 3, light);
    c.Set(x0 + 4, y0 + 9, light);
    c.Set(x0 + 11, y0 + 12, light);
    if ((mask & 1) == 0) c.Rect(x0, y0, x0 + 1, y0 + 15, edge);
    if ((mask & 2) == 0) c.Rect(x0 + 14, y0, x0 + 15, y0 + 15, edge);
    if ((mask & 4) == 0) c.Rect(x0, y0, x0 + 15, y0 + 1, edge);
    if ((mask & 8) == 0) c.Rect(x0, y0 + 14, x0 + 15, y0 + 15, edge);
    if (mask == 0) {
        c.Rect(x0 + 6, y0 + 6, x0 + 9, y0 + 9, Colour{250, 250, 250});
        c.Frame(x0 + 5, y0 + 5, x0 + 10, y0 + 10, edge);
    }
}

} // namespace reactive_art

void ReactiveTiles(Canvas& c, int32_t, uint32_t)
{
    const int32_t columns = c.W() / 16, rows = c.H() / 16;
    std::vector<int32_t> colour(static_cast<size_t>(columns * rows), -1), mask(colour.size(), 0);
    for (const reactive_art::Group& g : reactive_art::Catalogue())
        for (int32_t k = 0; k < 4; ++k) {
            const int32_t t = g.tiles[k];
            const int32_t col = t % 24, row = t / 24;
            if (col >= columns || row >= rows) continue;
            colour[static_cast<size_t>(row * columns + col)] = k;
            mask[static_cast<size_t>(row * columns + col)] = g.mask;
        }
    for (int32_t i = 1; i < columns * rows; ++i) {
        const int32_t x0 = (i % columns) * 16, y0 = (i / columns) * 16;
        if (colour[i] >= 0) {
            reactive_art::Tile(c, x0, y0, reactive_art::kColours[colour[i]], mask[i]);
        } else {
            c.Rect(x0, y0, x0 + 15, y0 + 15, Colour{120, 120, 130});
            c.Frame(x0, y0, x0 + 15, y0 + 15, Colour{84, 84, 96});
        }
    }
}

// A stopwatch: a silver case round a white dial, the crown on top, one
// hand at the quarter.
void Stopwatch(Canvas& c, int32_t, uint32_t)
{
    const Colour metal{190, 196, 210}, dial{250, 250, 244}, hand{200, 40, 40};
    const double w = c.W(), h = c.H();
    c.Rect(static_cast<int32_t>(w * 0.4), 0, static_cast<int32_t>(w * 0.6 - 1), static_cast<int32_t>(h * 0.18), metal);
    c.Ellipse(w * 0.5, h * 0.58, w * 0.46, h * 0.41, metal);
    c.Ellipse(w * 0.5, h * 0.58, w * 0.33, h * 0.29, dial, false);
    c.Line(w * 0.5, h * 0.58, w * 0.5, h * 0.34, Outline);
    c.Line(w * 0.5, h * 0.58, w * 0.72, h * 0.58, hand);
}

// A game cartridge: a grey shell with a label and the contacts' notch.
void Cartridge(Canvas& c, int32_t, uint32_t)
{
    const Colour shell{120, 124, 136}, label{236, 188, 64}, contacts{220, 190, 90};
    const int32_t w = c.W(), h = c.H();
    c.Rect(1, 0, w - 2, h - 1, shell);
    c.Frame(1, 0, w - 2, h - 1, Outline);
    c.Rect(3, 2, w - 4, h * 6 / 10, label);
    c.Rect(4, h - 3, w - 5, h - 2, contacts);
}

// A game cartridge with a glint that runs across its label, one step a
// frame, so a turning animation reads on the shell.
void CartridgeGlint(Canvas& c, int32_t frame, uint32_t seed)
{
    Cartridge(c, frame, seed);
    const Colour glint{255, 250, 220};
    const int32_t w = c.W(), h = c.H();
    const int32_t gx = 3 + frame * std::max(1, (w - 7) / 3);
    c.Line(gx, h * 6 / 10, gx + 2, 2, glint);
}

// A bird cage: a domed iron top with a ring, a base plate, and bars.
void Cage(Canvas& c, int32_t, uint32_t)
{
    const Colour iron{96, 100, 116}, light{150, 156, 172}, base{120, 84, 52};
    const int32_t w = c.W(), h = c.H();
    c.Ellipse(w / 2.0, h * 0.08, w * 0.1, h * 0.07, light);
    c.Ellipse(w / 2.0, h * 0.3, w * 0.46, h * 0.2, iron);
    c.Rect(2, static_cast<int32_t>(h * 0.3), w - 3, h - 1, Colour{0, 0, 0, 0});
    c.Rect(1, static_cast<int32_t>(h * 0.3), w - 2, static_cast<int32_t>(h * 0.3) + 1, iron);
    for (int32_t x = 2; x < w - 2; x += std::max(3, w / 8)) c.Rect(x, static_cast<int32_t>(h * 0.3), x, h - 4, light);
    c.Rect(w - 3, static_cast<int32_t>(h * 0.3), w - 3, h - 4, light);
    c.Rect(0, h - 4, w - 1, h - 1, base);
    c.Frame(0, h - 4, w - 1, h - 1, Outline);
}

// The held cage as one image of four 80-px cells side by side, read by
// its cell: the cage swings a little further each cell.
void CageStrip(Canvas& c, int32_t, uint32_t)
{
    const Colour iron{96, 100, 116}, light{150, 156, 172}, base{120, 84, 52};
    const int32_t cell = c.H(), cells = c.W() / cell;
    for (int32_t k = 0; k < cells; ++k) {
        const int32_t ox = k * cell + (k % 2 == 0 ? 0 : (k == 1 ? 2 : -2));
        const int32_t w = cell, h = cell;
        c.Ellipse(ox + w / 2.0, h * 0.08, w * 0.1, h * 0.07, light);
        c.Ellipse(ox + w / 2.0, h * 0.3, w * 0.42, h * 0.2, iron);
        c.Rect(ox + 6, static_cast<int32_t>(h * 0.3), ox + w - 7, h - 1, Colour{0, 0, 0, 0});
        for (int32_t x = 6; x < w - 6; x += w / 8) c.Rect(ox + x, static_cast<int32_t>(h * 0.3), ox + x, h - 5, light);
        c.Rect(ox + 4, h - 5, ox + w - 5, h - 1, base);
        c.Frame(ox + 4, h - 5, ox + w - 5, h - 1, Outline);
    }
}

// The cage broken open: its base and dome, the front bars bent apart.
void CageOpen(Canvas& c, int32_t, uint32_t)
{
    const Colour iron{96, 100, 116}, light{150, 156, 172}, base{120, 84, 52};
    const int32_t w = c.W(), h = c.H();
    c.Ellipse(w / 2.0, h * 0.3, w * 0.46, h * 0.2, iron);
    c.Rect(2, static_cast<int32_t>(h * 0.3), w - 3, h - 1, Colour{0, 0, 0, 0});
    c.Rect(2, static_cast<int32_t>(h * 0.3), 2, h - 4, light);
    c.Rect(w - 3, static_cast<int32_t>(h * 0.3), w - 3, h - 4, light);
    c.Line(w * 0.35, h * 0.32, w * 0.12, h * 0.7, light);
    c.Line(w * 0.65, h * 0.32, w * 0.88, h * 0.7, light);
    c.Rect(0, h - 4, w - 1, h - 1, base);
    c.Frame(0, h - 4, w - 1, h - 1, Outline);
}

// The cage's five pieces, one a frame: a bent bar, a piece of the dome, the
// ring, a crossbar, a corner of the base.
void CagePiece(Canvas& c, int32_t frame, uint32_t)
{
    const Colour iron{96, 100, 116}, light{150, 156, 172}, base{120, 84, 52};
    const double w = c.W(), h = c.H();
    switch (frame % 5) {
    case 0: c.Line(w * 0.2, h * 0.9, w * 0.7, h * 0.1, light); c.Line(w * 0.3, h * 0.9, w * 0.8, h * 0.1, iron); break;
    case 1: c.Ellipse(w / 2, h * 0.7, w * 0.45, h * 0.4, iron); c.Rect(0, static_cast<int32_t>(h * 0.7), c.W() - 1, c.H() - 1, Colour{0, 0, 0, 0}); break;
    case 2: c.Ellipse(w / 2, h / 2, w * 0.3, h * 0.3, light); c.Ellipse(w / 2, h / 2, w * 0.14, h * 0.14, Colour{0, 0, 0, 0}, false); break;
    case 3: c.Rect(1, static_cast<int32_t>(h * 0.45), c.W() - 2, static_cast<int32_t>(h * 0.55), light); break;
    default: c.Rect(2, static_cast<int32_t>(h * 0.5), static_cast<int32_t>(w * 0.8), c.H() - 3, base);
             c.Frame(2, static_cast<int32_t>(h * 0.5), static_cast<int32_t>(w * 0.8), c.H() - 3, Outline); break;
    }
}

// A pointer: an arrow aiming along +x from its left edge's middle, where
// a sprite that turns it about its origin keeps its pivot.
void Pointer(Canvas& c, int32_t, uint32_t)
{
    const Colour fill{250, 236, 120};
    const int32_t w = c.W(), h = c.H(), mid = h / 2;
    const int32_t head = w * 2 / 3;
    c.Rect(0, mid - h / 8, head, mid + h / 8, fill);
    for (int32_t x = head; x < w; ++x) {
        const int32_t half = (w - 1 - x) * (h / 2 - 1) / (w - 1 - head);
        c.Rect(x, mid - half, x, mid + half, fill);
    }
    c.Line(0, mid - h / 8, head, mid - h / 8, Outline);
    c.Line(0, mid + h / 8, head, mid + h / 8, Outline);
    c.Line(head, 1, w - 1, mid, Outline);
    c.Line(head, h - 2, w - 1, mid, Outline);
}

// A cannon seen from the side, pointing right: a round iron base about the
// pivot (the left third of the frame) and a barrel out to the right edge
// with a band at the mouth. Frame 1 (firing) glows at the mouth, frame 2
// (after the shot) shows a wisp of smoke leaving it.
void Cannon(Canvas& c, int32_t frame, uint32_t)
{
    const Colour iron{70, 74, 86}, light{122, 128, 144}, band{176, 140, 60};
    const double w = c.W(), h = c.H(), pivot = w * 0.3, mid = h / 2.0;
    const double bore = h * 0.26;
    c.Rect(static_cast<int32_t>(pivot), static_cast<int32_t>(mid - bore), c.W() - 1,
           static_cast<int32_t>(mid + bore), iron);
    c.Line(pivot, mid - bore + 1, w - 2, mid - bore + 1, light);
    c.Frame(static_cast<int32_t>(pivot), static_cast<int32_t>(mid - bore), c.W() - 1,
            static_cast<int32_t>(mid + bore), Outline);
    c.Rect(c.W() - 4, static_cast<int32_t>(mid - bore) - 1, c.W() - 2, static_cast<int32_t>(mid + bore) + 1, band);
    c.Ellipse(pivot, mid, w * 0.26, h * 0.42, iron);
    c.Ellipse(pivot - 1, mid - 2, w * 0.08, h * 0.12, light, false);
    if (frame == 1) {
        const Colour flash{255, 214, 90};
        c.Rect(c.W() - 3, static_cast<int32_t>(mid - bore) + 1, c.W() - 1, static_cast<int32_t>(mid + bore) - 1, flash);
    } else if (frame == 2) {
        const Colour smoke{190, 190, 196, 200};
        c.Ellipse(w - 4, mid - bore - 2, 2.5, 2, smoke, false);
    }
}

// A placeholder: a frame in the asset's own colour with a cross through it.
void Placeholder(Canvas& c, int32_t, uint32_t seed)
{
    const Colour fill = Hue(seed);
    c.Rect(0, 0, c.W() - 1, c.H() - 1, Colour{fill.r, fill.g, fill.b, 96});
    c.Frame(0, 0, c.W() - 1, c.H() - 1, fill);
    c.Line(0, 0, c.W() - 1, c.H() - 1, fill);
    c.Line(c.W() - 1, 0, 0, c.H() - 1, fill);
}

// A check box: a light square with a dark frame, ticked in frame 1.
void CheckBox(Canvas& c, int32_t frame, uint32_t)
{
    c.Rect(1, 1, c.W() - 2, c.H() - 2, Colour{236, 232, 244});
    c.Frame(0, 0, c.W() - 1, c.H() - 1, Outline);
    c.Frame(1, 1, c.W() - 2, c.H() - 2, Outline);
    if (frame == 1) {
        const Colour tick{96, 186, 72};
        const int32_t w = c.W(), h = c.H();
        for (int32_t k = 0; k < 2; ++k) {
            c.Line(w * 3 / 16 + k, h / 2, w * 7 / 16 + k, h * 3 / 4, tick);
            c.Line(w * 7 / 16 + k, h * 3 / 4, w * 13 / 16 + k, h / 4, tick);
        }
    }
}

// A selector's arrowhead: frames 0 to 2 point left, frames 3 on point right,
// each a little further out than the one before.
void Arrow(Canvas& c, int32_t frame, uint32_t)
{
    const Colour fill{255, 130, 206};
    const bool right = frame >= 3;
    const int32_t shift = frame % 3;
    const double mid = c.H() / 2.0, half = c.H() * 0.3, reach = c.W() * 0.45;
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < c.W(); ++x) {
            const double along = right ? x + 0.5 - (c.W() * 0.3 + shift) : c.W() * 0.7 - shift - (x + 0.5);
            const double across = std::fabs(y + 0.5 - mid);
            if (along < 0 || along > reach) continue;
            const double limit = half * (1 - along / reach);
            if (across <= limit) c.Set(x, y, across > limit - 1.2 ? Outline : fill);
        }
}

// A broken piece of material: an uneven chunk, turned a little further each
// frame, in the colour of what it was (wood, metal, rock, slime).
void Shard(Canvas& c, int32_t frame, uint32_t seed)
{
    Colour fill = Hue(seed);
    if (seed == NameHash("spr_wood")) fill = Colour{150, 96, 50};
    if (seed == NameHash("spr_metal")) fill = Colour{170, 176, 188};
    if (seed == NameHash("spr_rocks")) fill = Colour{128, 118, 108};
    if (seed == NameHash("spr_slime_glob") || seed == NameHash("spr_screen_splat") || seed == NameHash("spr_menu_408") ||
        seed == NameHash("spr_menu_364")) {
        fill = Colour{140, 214, 18};
    }
    const double cx = c.W() / 2.0, cy = c.H() / 2.0, r = std::min(cx, cy) - 0.5;
    const double turn = frame * std::numbers::pi / 5;
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < c.W(); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double a = std::atan2(dy, dx) + turn;
            // Three lobes of unequal reach give the chunk its broken edge.
            const double reach = r * (0.62 + 0.22 * std::cos(3 * a) + 0.12 * std::sin(5 * a + 1));
            const double d = std::hypot(dx, dy);
            if (d <= reach) c.Set(x, y, d > reach - 1.2 ? Outline : (dy < 0 ? Shade(fill, 1.15) : fill));
        }
}

// A puff of dust or smoke: a cluster of round clouds that spreads and thins
// frame by frame (splash blue, slime green, explosions orange).
void Puff(Canvas& c, int32_t frame, uint32_t seed)
{
    Colour fill{232, 226, 214};
    if (seed == NameHash("spr_smoke")) fill = Colour{150, 150, 156};
    if (seed == NameHash("spr_splash")) fill = Colour{120, 180, 240};
    if (seed == NameHash("spr_slime")) fill = Colour{140, 214, 18};
    if (seed == NameHash("spr_kaboom") || seed == NameHash("spr_explosion")) fill = Colour{250, 150, 40};
    if (seed == NameHash("spr_impact")) fill = Colour{255, 240, 160};
    const double spread = 0.2 + 0.1 * frame, size = std::max(0.18, 0.34 - 0.03 * frame);
    fill.a = static_cast<uint8_t>(std::max(80, 255 - frame * 22));
    const double w = c.W(), h = c.H();
    for (int32_t k = 0; k < 5; ++k) {
        const double a = k * 2 * std::numbers::pi / 5 + (seed % 7) * 0.3;
        const double cx = w / 2 + std::cos(a) * w * spread * 0.6, cy = h / 2 + std::sin(a) * h * spread * 0.6;
        c.Ellipse(cx, cy, w * size, h * size, fill, false);
    }
}

// A television set: a cabinet in the world's colour around a screen left
// empty (what the screen shows is drawn beneath it), two knobs below and a
// pair of antennae; later frames tilt the antennae. Its origin is its
// centre, and the hole holds the screen the level select lights, from 57
// left of the centre to 58 right and from 38 above to 30 below at 144 x 104,
// so that the level's name written across the screen's top shows whole; it
// reaches 10 further down, over the count of carts at the screen's foot.
void Television(Canvas& c, int32_t frame, uint32_t seed)
{
    const Colour cabinet = Shade(Hue(seed), 0.8);
    const int32_t w = c.W(), h = c.H();
    const int32_t top = h * 6 / 104, bottom = h - 2;
    c.Rect(1, top, w - 2, bottom, cabinet);
    c.Frame(0, top, w - 1, bottom, Outline);
    // The screen hole, its edge a dark bezel.
    const int32_t sx0 = w / 2 - w * 57 / 144, sx1 = w / 2 + w * 58 / 144 - 1, sy0 = h / 2 - h * 38 / 104,
                  sy1 = h / 2 + h * 40 / 104 - 1;
    c.Frame(sx0 - 1, sy0 - 1, sx1 + 1, sy1 + 1, Outline);
    for (int32_t y = sy0; y <= sy1; ++y)
        for (int32_t x = sx0; x <= sx1; ++x) c.Set(x, y, Colour{0, 0, 0, 0});
    c.Ellipse(w * 0.75, bottom - h * 0.045, h * 0.03, h * 0.03, Shade(cabinet, 1.5));
    c.Ellipse(w * 0.86, bottom - h * 0.045, h * 0.03, h * 0.03, Shade(cabinet, 1.5));
    const double lean = 0.08 * frame;
    c.Line(w * 0.5, top, w * (0.36 - lean), 0, Outline);
    c.Line(w * 0.5, top, w * (0.64 + lean), 0, Outline);
}

// A padlock: a grey shackle over a gold body with a keyhole.
void Padlock(Canvas& c, int32_t, uint32_t)
{
    const double w = c.W(), h = c.H();
    c.Ellipse(w / 2, h * 0.38, w * 0.3, h * 0.28, Colour{170, 176, 188});
    c.Ellipse(w / 2, h * 0.38, w * 0.17, h * 0.16, Colour{0, 0, 0, 0}, false);
    c.Rect(static_cast<int32_t>(w * 0.15), static_cast<int32_t>(h * 0.45), static_cast<int32_t>(w * 0.85) - 1,
           static_cast<int32_t>(h) - 1, Colour{230, 180, 40});
    c.Frame(static_cast<int32_t>(w * 0.15), static_cast<int32_t>(h * 0.45), static_cast<int32_t>(w * 0.85) - 1,
            static_cast<int32_t>(h) - 1, Outline);
    c.Ellipse(w / 2, h * 0.68, w * 0.07, h * 0.07, Outline, false);
}

// Tumbo flying his plane, nose to the right: a red fuselage with a tail fin
// and a wing, the propeller at the nose turning from frame to frame, Tumbo's
// head and tuft in the cockpit. The punch throws his fist out past the nose
// over its first frames.
void PlaneBody(Canvas& c, int32_t frame, bool punch)
{
    const Colour hull{206, 56, 48}, wing{240, 200, 72}, prop{90, 90, 96}, body{236, 140, 48}, white{255, 255, 255};
    const double w = c.W(), h = c.H();
    c.Ellipse(w * 0.12, h * 0.42, w * 0.08, h * 0.2, hull); // the tail fin
    c.Ellipse(w * 0.48, h * 0.66, w * 0.38, h * 0.2, hull);
    c.Ellipse(w * 0.46, h * 0.74, w * 0.22, h * 0.08, wing);
    c.Ellipse(w * 0.5, h * 0.38, w * 0.16, h * 0.24, body); // Tumbo's head in the cockpit
    c.Ellipse(w * 0.5, h * 0.12, w * 0.04, h * 0.06, body);
    c.Ellipse(w * 0.56, h * 0.34, w * 0.05, h * 0.08, white);
    c.Set(static_cast<int32_t>(w * 0.56) + 1, static_cast<int32_t>(h * 0.34), Outline);
    const double blade = (frame % 2 == 0 ? 0.22 : 0.1) * h;
    c.Rect(static_cast<int32_t>(w * 0.88), static_cast<int32_t>(h * 0.66 - blade), static_cast<int32_t>(w * 0.92),
           static_cast<int32_t>(h * 0.66 + blade), prop);
    if (!punch) return;
    const double reach = std::min(frame, 3) / 3.0, fist = h * 0.14;
    c.Ellipse(w * 0.62 + reach * (w * 0.36 - fist), h * 0.46, fist, fist, body);
}

void Plane(Canvas& c, int32_t frame, uint32_t)
{
    PlaneBody(c, frame, false);
}

void PlanePunch(Canvas& c, int32_t frame, uint32_t)
{
    PlaneBody(c, frame, true);
}

// A bounce block: a springy pink pad with a light rim; frames 1 to 3 are the
// hit's steps, brightest first.
Colour BouncerFill(int32_t frame)
{
    const double glow[] = {1.0, 1.45, 1.3, 1.15};
    return Shade(Colour{214, 70, 150}, glow[std::clamp(frame, 0, 3)]);
}

void Bouncer(Canvas& c, int32_t frame, uint32_t)
{
    const Colour fill = BouncerFill(frame), rim = Shade(fill, 1.4), white{255, 255, 255};
    c.Rect(0, 0, c.W() - 1, c.H() - 1, fill);
    c.Frame(1, 1, c.W() - 2, c.H() - 2, rim);
    c.Frame(0, 0, c.W() - 1, c.H() - 1, Outline);
    const int32_t inset = 4 + (frame > 0 ? 1 : 0);
    c.Frame(inset, inset, c.W() - 1 - inset, c.H() - 1 - inset, white);
}

// Whether pixel (x, y) lies in a wedge: the triangle below the diagonal from
// the top-left to the bottom-right corner, its slope facing up and right.
bool InWedge(const Canvas& c, int32_t x, int32_t y)
{
    return x * c.H() <= y * c.W();
}

// A wedge bounce block: the pad's colours on the wedge, its slope lit.
void BouncerWedge(Canvas& c, int32_t frame, uint32_t)
{
    const Colour fill = BouncerFill(frame), rim = Shade(fill, 1.4);
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < c.W(); ++x) {
            if (!InWedge(c, x, y)) continue;
            const bool edge = x == 0 || y == c.H() - 1 || !InWedge(c, x + 1, y - 1);
            c.Set(x, y, edge ? Outline : (!InWedge(c, x + 2, y - 2) ? rim : fill));
        }
}

// The wedge's collision mask: every pixel of the wedge, nothing above it.
void WedgeMask(Canvas& c, int32_t, uint32_t)
{
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < c.W(); ++x)
            if (InWedge(c, x, y)) c.Set(x, y, Colour{255, 255, 255, 160});
}

// An action block: a golden crate marked with an onion.
void ActionBlock(Canvas& c, int32_t, uint32_t)
{
    const Colour gold{232, 184, 48}, light{252, 224, 120}, dark{168, 120, 24};
    c.Rect(0, 0, c.W() - 1, c.H() - 1, gold);
    c.Rect(1, 1, c.W() - 2, 1, light);
    c.Rect(1, c.H() - 2, c.W() - 2, c.H() - 2, dark);
    c.Frame(0, 0, c.W() - 1, c.H() - 1, Outline);
    c.Ellipse(c.W() / 2.0, c.H() * 0.56, c.W() * 0.24, c.H() * 0.24, Colour{236, 228, 210});
    c.Line(c.W() / 2.0, c.H() * 0.2, c.W() / 2.0, c.H() * 0.34, Colour{96, 176, 72});
}

// An emptied action block: a dull hollow crate whose dent moves from frame to
// frame, across for the sideways hit's sprite, up and down for the other.
void ActionBlockEmpty(Canvas& c, int32_t frame, uint32_t seed)
{
    const Colour dull{138, 112, 80}, dark{96, 76, 54};
    c.Rect(0, 0, c.W() - 1, c.H() - 1, dull);
    c.Frame(0, 0, c.W() - 1, c.H() - 1, Outline);
    const int32_t at = 4 + frame * 2;
    if (seed == NameHash("spr_action_block_vert")) {
        c.Rect(3, at, c.W() - 4, at + 1, dark);
    } else {
        c.Rect(at, 3, at + 1, c.H() - 4, dark);
    }
}

// The level's gates and bumpers.

// A wooden crate with an arrow pointing right, the way an unturned
// chain-reaction block lights its neighbour.
void ChainBlock(Canvas& c, int32_t, uint32_t)
{
    const Colour wood{176, 112, 56}, light{214, 150, 88}, dark{112, 66, 30}, arrow{250, 206, 60};
    const int32_t w = c.W(), h = c.H();
    c.Rect(0, 0, w - 1, h - 1, wood);
    for (int32_t y = 3; y < h; y += 4) c.Line(1, y, w - 2, y, dark);
    c.Rect(0, 0, w - 1, 0, light);
    c.Frame(0, 0, w - 1, h - 1, Outline);
    for (int32_t k = 0; k < w / 4; ++k) c.Line(w / 2 + k, h / 2 - (w / 4 - k), w / 2 + k, h / 2 + (w / 4 - k), arrow);
    c.Rect(w / 4, h / 2 - 1, w / 2, h / 2, arrow);
}

// A corner bumper: the lower-left half of the square, its slope a red
// cushion; frames 1 to 3 swell the cushion and pale it after a bump.
void Bumper(Canvas& c, int32_t frame, uint32_t)
{
    const int32_t w = c.W(), h = c.H();
    const Colour body{120, 128, 150}, cushion = Shade(Colour{220, 60, 70}, 1 + 0.12 * frame);
    const int32_t pad = 2 + (frame == 1 ? 2 : frame == 2 ? 1 : 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t above = y * w - x * h; // >= 0 below the slope from (0, 0) to (w, h)
            if (above < 0) continue;
            c.Set(x, y, above < pad * w ? cushion : body);
        }
    c.Line(0, 0, 0, h - 1, Outline);
    c.Line(0, h - 1, w - 1, h - 1, Outline);
}

// A flip wall's cell: a grey slab with rivets; the free ends (standing,
// hanging, flat left, flat right) carry a yellow stripe on their end.
void FlipSegment(Canvas& c, int32_t frame, uint32_t)
{
    const Colour slab{130, 136, 150}, edge{88, 92, 104}, stripe{236, 196, 60};
    const int32_t w = c.W(), h = c.H();
    c.Rect(0, 0, w - 1, h - 1, slab);
    c.Frame(0, 0, w - 1, h - 1, edge);
    c.Set(3, 3, Outline), c.Set(w - 4, 3, Outline), c.Set(3, h - 4, Outline), c.Set(w - 4, h - 4, Outline);
    if (frame == 1) c.Rect(1, 1, w - 2, 3, stripe);
    if (frame == 2) c.Rect(1, h - 4, w - 2, h - 2, stripe);
    if (frame == 3) c.Rect(1, 1, 3, h - 2, stripe);
    if (frame == 4) c.Rect(w - 4, 1, w - 2, h - 2, stripe);
}

// A flip wall's cell mid-swing, from its hinge-side end at the bottom left:
// frames 0 and 1 at the shallow angle, 2 and 3 at the steep one; the odd
// frames are free ends.
void FlipTilted(Canvas& c, int32_t frame, uint32_t)
{
    const Colour slab{130, 136, 150}, stripe{236, 196, 60};
    const double along = frame < 2 ? 14 : 8, up = frame < 2 ? 8 : 14;
    const double len = std::hypot(along, up), ux = along / len, uy = -up / len;
    const double x0 = 0.5, y0 = c.H() - 0.5;
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < c.W(); ++x) {
            const double dx = x + 0.5 - x0, dy = y + 0.5 - y0;
            const double s = dx * ux + dy * uy, d = dx * uy - dy * ux; // along the slab, and across it (up)
            if (s < 0 || s > len + 1 || d < 0 || d > 5) continue;
            const bool end = frame % 2 == 1 && s > len - 2;
            c.Set(x, y, d < 1 || d > 4 ? Outline : end ? stripe : slab);
        }
}

// The portcullis sheet: frame 0 holds bars in columns 2 to 17 (one 16-row
// repeat at the top, the pointed tips at the bottom of the 64 rows) and the
// guides' lower ends in columns 0-1 and 18-19, rows 56 to 60; frame 1 the
// 4-row caps of the bars and the guides.
void Portcullis(Canvas& c, int32_t frame, uint32_t)
{
    const Colour iron{92, 96, 108}, light{150, 156, 170}, cap{64, 66, 76};
    const int32_t h = c.H();
    if (frame == 1) {
        c.Rect(0, 0, c.W() - 1, 3, cap);
        c.Rect(0, 0, c.W() - 1, 0, light);
        return;
    }
    for (int32_t bar = 0; bar < 4; ++bar) {
        const int32_t bx = 2 + bar * 4 + 1;
        for (int32_t y = 0; y < h; ++y) {
            const bool tip = y >= h - 4;
            const int32_t half = tip ? (h - 1 - y) / 2 : 1;
            for (int32_t x = bx - half; x <= bx + half; ++x) c.Set(x, y, x == bx ? light : iron);
        }
    }
    for (int32_t y = 0; y < 16; y += 8) c.Rect(2, y + 6, 17, y + 6, iron);
    c.Rect(0, 56, 1, 60, cap);
    c.Rect(18, 56, 19, 60, cap);
}

// A TNT block: three sticks bound by a band, a fuse on top; frames 0 to 2
// spark the fuse, the frames after 2 flash ever paler as a warning. The
// metal block's sticks sit in a grey casing.
void Tnt(Canvas& c, int32_t frame, uint32_t seed)
{
    const bool metal = seed == NameHash("spr_tnt_metal");
    const int32_t w = c.W(), h = c.H();
    const double flash = frame > 2 ? 1 + 0.25 * (frame - 2) : 1;
    const Colour stick = Shade(Colour{200, 44, 40}, flash), band{236, 208, 96}, spark{255, 236, 120};
    if (metal) {
        c.Rect(0, 0, w - 1, h - 1, Colour{128, 134, 146});
        c.Frame(0, 0, w - 1, h - 1, Outline);
    }
    const int32_t top = 4, inset = metal ? 2 : 1;
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t x0 = inset + k * (w - 2 * inset) / 3, x1 = inset + (k + 1) * (w - 2 * inset) / 3 - 1;
        c.Rect(x0, top, x1, h - 1 - inset, stick);
        c.Line(x0, top, x0, h - 1 - inset, Outline);
        c.Line(x1, top, x1, h - 1 - inset, Shade(stick, 0.6));
    }
    c.Rect(inset, h / 2 + 1, w - 1 - inset, h / 2 + 2, band);
    c.Line(w / 2.0, top - 1, w / 2.0 + 2, 1, Outline);
    c.Set(w / 2 + 2 + (frame % 3 == 1 ? 1 : 0), frame % 3 == 2 ? 1 : 0, spark);
}

// A one-way block, its open side at the top: a stone block with a bright
// edge and a crack along the top; frame 1 broken into pieces, frame 2 the
// pale flash of a refused hit.
void OnewayBlock(Canvas& c, int32_t frame, uint32_t)
{
    const int32_t w = c.W(), h = c.H();
    const Colour stone = frame == 2 ? Colour{236, 232, 226} : Colour{150, 132, 118};
    const Colour dark{92, 78, 70}, edge{255, 224, 138}, crack{58, 34, 18};
    if (frame == 1) {
        for (int32_t k = 0; k < 4; ++k) {
            const int32_t px = (k % 2) * w / 2 + 1, py = (k / 2) * h / 2 + 1;
            c.Rect(px + 1, py + 1, px + w / 2 - 4, py + h / 2 - 4, stone);
            c.Frame(px, py, px + w / 2 - 3, py + h / 2 - 3, Outline);
        }
        return;
    }
    c.Rect(0, 0, w - 1, h - 1, stone);
    c.Rect(0, h - 2, w - 1, h - 1, dark);
    c.Frame(0, 0, w - 1, h - 1, Outline);
    c.Rect(1, 0, w - 2, 1, edge);
    const int32_t zig[] = {0, 3, 6, 9, 12, 15};
    for (size_t k = 0; k + 1 < std::size(zig); ++k)
        c.Line(zig[k], (k % 2 == 0) ? 4 : 2, zig[k + 1], (k % 2 == 0) ? 2 : 4, crack);
}

// A falling wall: a slab of stone bricks in courses of 8 rows, staggered,
// with a darker foot; the stone takes a tint from the asset's name, so the
// two walls differ.
void FallingWall(Canvas& c, int32_t, uint32_t seed)
{
    const int32_t w = c.W(), h = c.H();
    const Colour tint = Hue(seed);
    const auto mix = [](uint8_t stone, uint8_t hue) { return static_cast<uint8_t>((stone * 3 + hue) / 4); };
    const Colour brick{mix(140, tint.r), mix(128, tint.g), mix(120, tint.b)}, mortar = Shade(brick, 0.55);
    c.Rect(0, 0, w - 1, h - 1, brick);
    for (int32_t y = 7; y < h; y += 8) c.Rect(0, y, w - 1, y, mortar);
    for (int32_t y = 0; y < h; y += 8) {
        const int32_t bottom = std::min(y + 6, h - 1);
        if ((y / 8) % 2 == 0) {
            c.Rect(w / 2, y, w / 2, bottom, mortar);
        } else {
            c.Rect(w / 4, y, w / 4, bottom, mortar);
            c.Rect(3 * w / 4, y, 3 * w / 4, bottom, mortar);
        }
    }
    c.Rect(0, h - 3, w - 1, h - 1, Shade(brick, 0.4));
    c.Frame(0, 0, w - 1, h - 1, Outline);
}

// The springs, clouds, saws and spikes.

// A springboard: a red pad on a coiled spring over a grey base; frame 0 at
// rest, the later frames the recoil, the coil squashed and stretched in turn.
void Springboard(Canvas& c, int32_t frame, uint32_t)
{
    const Colour pad{214, 54, 48}, coil{196, 196, 206}, base{110, 110, 122};
    const int32_t w = c.W(), h = c.H();
    static constexpr int32_t kStretch[] = {0, -3, 2, -2, 1, -1};
    const int32_t lift = kStretch[frame % 6];
    const int32_t pad_top = std::clamp(h / 4 + lift, 0, h / 2), pad_bottom = pad_top + h / 8;
    c.Rect(1, h - h / 8, w - 2, h - 1, base);
    c.Frame(0, h - h / 8 - 1, w - 1, h - 1, Outline);
    const int32_t turns = 3;
    const double span = static_cast<double>(h - h / 8 - 1 - pad_bottom);
    for (int32_t k = 0; k < turns; ++k) {
        const double y0 = pad_bottom + span * k / turns, y1 = pad_bottom + span * (k + 1) / turns;
        c.Line(w * 0.3, y0, w * 0.7, (y0 + y1) / 2, coil);
        c.Line(w * 0.7, (y0 + y1) / 2, w * 0.3, y1, coil);
    }
    c.Rect(1, pad_top, w - 2, pad_bottom, pad);
    c.Frame(0, pad_top, w - 1, pad_bottom, Outline);
}

// A cloud: three white puffs on a flat underside; frame 0 whole, the later
// frames bursting apart and fading.
void Cloud(Canvas& c, int32_t frame, uint32_t)
{
    Colour fill{246, 248, 255};
    const double w = c.W(), h = c.H();
    const double spread = frame * 0.06, size = 1.0 - 0.12 * frame;
    fill.a = static_cast<uint8_t>(255 - 40 * frame);
    const double cx[] = {0.25, 0.5, 0.75}, cy[] = {0.6, 0.42, 0.6}, r[] = {0.22, 0.3, 0.22};
    for (int32_t k = 0; k < 3; ++k) {
        const double dx = (k - 1) * spread * w, dy = (k == 1 ? -spread : spread) * h;
        c.Ellipse(w * cx[k] + dx, h * cy[k] + dy, w * r[k] * size, h * r[k] * 1.4 * size, fill, frame == 0);
    }
}

// A saw blade: a steel disc with eight teeth round a dark hub; each frame
// turns the teeth by half a tooth.
void Saw(Canvas& c, int32_t frame, uint32_t)
{
    const Colour steel{196, 200, 212}, edge{120, 124, 136}, hub{60, 60, 70};
    const double w = c.W(), h = c.H(), cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    for (int32_t k = 0; k < 8; ++k) {
        const double a = (k + frame * 0.5) * std::numbers::pi / 4;
        const double tx = cx + std::cos(a) * (r - 0.5), ty = cy + std::sin(a) * (r - 0.5);
        // A tooth: a wedge from a broad root on the rim to its point.
        for (double s = -0.3; s <= 0.3; s += 0.05) {
            c.Line(cx + std::cos(a + s) * r * 0.6, cy + std::sin(a + s) * r * 0.6, tx, ty, edge);
        }
    }
    c.Ellipse(cx, cy, r * 0.72, r * 0.72, steel);
    c.Ellipse(cx, cy, r * 0.25, r * 0.25, hub, false);
}

// A tile of a spike strip: grey spikes pointing up from a base along the
// tile's bottom; frame 0 a middle piece, 1 the first end (capped on the
// left), 2 the last end (capped on the right), 3 a single piece.
void Spikes(Canvas& c, int32_t frame, uint32_t)
{
    const Colour spike{200, 204, 214}, base{96, 96, 108};
    const int32_t w = c.W(), h = c.H();
    const bool cap_left = frame == 1 || frame == 3, cap_right = frame == 2 || frame == 3;
    const int32_t x0 = cap_left ? 2 : 0, x1 = cap_right ? w - 3 : w - 1;
    c.Rect(x0, h - 3, x1, h - 1, base);
    for (int32_t k = 0; k < 2; ++k) {
        const double left = x0 + (x1 - x0 + 1) * k / 2.0, right = x0 + (x1 - x0 + 1) * (k + 1) / 2.0;
        const double tip = (left + right) / 2;
        for (double px = left; px < right; px += 0.5) {
            c.Line(px, h - 3, tip, h * 0.55, spike);
        }
        c.Line(left, h - 3, tip, h * 0.55, Outline);
        c.Line(tip, h * 0.55, right, h - 3, Outline);
    }
}

using ShapeFunction = void (*)(Canvas&, int32_t, uint32_t);
// The breakable blocks.

// A plain breakable block: sandy stone split by a branching crack.
void BreakableBlock(Canvas& c, int32_t, uint32_t)
{
    const Colour face{196, 156, 104}, light{228, 196, 146}, dark{128, 92, 56};
    const int32_t w = c.W(), h = c.H();
    c.Rect(0, 0, w - 1, h - 1, face);
    c.Rect(0, 0, w - 1, 1, light);
    c.Rect(0, h - 2, w - 1, h - 1, dark);
    c.Frame(0, 0, w - 1, h - 1, Outline);
    c.Line(w * 0.2, h * 0.2, w * 0.5, h * 0.5, dark);
    c.Line(w * 0.5, h * 0.5, w * 0.8, h * 0.35, dark);
    c.Line(w * 0.5, h * 0.5, w * 0.55, h * 0.85, dark);
}

// A plate of riveted steel with a rivet in each corner, in the given colours.
void SteelPlate(Canvas& c, Colour face, Colour light, Colour dark)
{
    const int32_t w = c.W(), h = c.H();
    c.Rect(0, 0, w - 1, h - 1, face);
    c.Rect(0, 0, w - 1, 1, light);
    c.Rect(0, 0, 1, h - 1, light);
    c.Rect(0, h - 2, w - 1, h - 1, dark);
    c.Rect(w - 2, 0, w - 1, h - 1, dark);
    c.Frame(0, 0, w - 1, h - 1, Outline);
    const int32_t in = std::max(3, w / 8);
    for (const int32_t rx : {in, w - 1 - in})
        for (const int32_t ry : {in, h - 1 - in}) c.Rect(rx - 1, ry - 1, rx, ry, light);
}

// A mega block: a heavy steel plate crossed by two girders.
void MegaBlock(Canvas& c, int32_t, uint32_t)
{
    const Colour face{120, 132, 150}, light{176, 188, 204}, dark{70, 78, 94};
    SteelPlate(c, face, light, dark);
    c.Line(3, 3, c.W() - 4, c.H() - 4, dark);
    c.Line(c.W() - 4, 3, 3, c.H() - 4, dark);
}

// A Swumbo block: a violet steel plate with a fist on it.
void SwumboBlock(Canvas& c, int32_t, uint32_t)
{
    const Colour face{132, 96, 168}, light{184, 150, 216}, dark{82, 56, 112}, fist{236, 140, 48};
    SteelPlate(c, face, light, dark);
    const double w = c.W(), h = c.H();
    c.Ellipse(w * 0.5, h * 0.52, w * 0.26, h * 0.22, fist, false);
    c.Line(w * 0.3, h * 0.46, w * 0.7, h * 0.46, Shade(fist, 0.6));
}

// An onion block: a breakable block with an onion behind a round window.
void OnionBlock(Canvas& c, int32_t frame, uint32_t seed)
{
    BreakableBlock(c, frame, seed);
    const double w = c.W(), h = c.H();
    c.Ellipse(w * 0.5, h * 0.55, w * 0.34, h * 0.34, Colour{96, 64, 40}, false);
    c.Ellipse(w * 0.5, h * 0.6, w * 0.24, h * 0.24, Colour{212, 150, 214}, false);
    c.Line(w * 0.5, h * 0.28, w * 0.5, h * 0.42, Colour{88, 170, 64});
}

// An onion stack: six onions heaped in a pyramid of three rows; the frames
// bob the heap a little as it idles.
void OnionStack(Canvas& c, int32_t frame, uint32_t)
{
    const Colour bulb{212, 150, 214}, stripe{168, 100, 176}, sprout{88, 170, 64};
    const double w = c.W(), h = c.H();
    const double bob = (frame % 2) * 0.5;
    const double r = w * 0.15;
    struct At {
        double x, y;
    };
    const At heap[] = {{0.2, 0.78}, {0.5, 0.78}, {0.8, 0.78}, {0.35, 0.55}, {0.65, 0.55}, {0.5, 0.32}};
    for (const At& o : heap) {
        const double cx = w * o.x, cy = h * o.y + bob;
        c.Ellipse(cx, cy, r, r * 0.9, bulb);
        c.Line(cx, cy - r * 0.6, cx, cy + r * 0.8, stripe);
        c.Line(cx, cy - r * 0.9, cx, cy - r * 1.4, sprout);
    }
}

struct Shape {
    const char* name;
    ShapeFunction draw;
};
// A door panel of planks with two iron bands and a knob; the frames of a
// loose door swing its shading across the planks as it tumbles.
void Door(Canvas& c, int32_t frame, uint32_t)
{
    const int32_t w = c.W(), h = c.H();
    const Colour wood = Shade(Colour{164, 108, 58}, 1 - 0.1 * (frame % 4)), dark{104, 64, 30}, band{96, 100, 112},
                 knob{236, 196, 60};
    c.Rect(0, 0, w - 1, h - 1, wood);
    for (int32_t x = 4; x < w - 1; x += 4) c.Line(x, 1, x, h - 2, dark);
    c.Rect(1, h / 5, w - 2, h / 5 + 1, band);
    c.Rect(1, h - h / 5 - 2, w - 2, h - h / 5 - 1, band);
    c.Rect(w - 4, h / 2 - 1, w - 3, h / 2, knob);
    c.Frame(0, 0, w - 1, h - 1, Outline);
}

// An exit opening: a dark pit dug into the ground, a rim of loose earth
// round its mouth, so it reads as a hole the player can dive into.
void ExitOpening(Canvas& c, int32_t, uint32_t)
{
    const double w = c.W(), h = c.H();
    const Colour earth{120, 84, 52}, pit{24, 16, 12}, crumb{168, 124, 80};
    c.Ellipse(w * 0.5, h * 0.5, w * 0.5 - 0.5, h * 0.5 - 0.5, earth);
    c.Ellipse(w * 0.5, h * 0.55, w * 0.36, h * 0.32, pit, false);
    for (int32_t x = 2; x < c.W() - 2; x += 4) c.Set(x, 1, crumb);
}

// A manhole cover seen edge-on: a dark iron slab with a lighter rim; the
// frames of a flying cover move the glint along it as it spins.
void Manhole(Canvas& c, int32_t frame, uint32_t)
{
    const int32_t w = c.W(), h = c.H();
    const Colour iron{78, 82, 92}, rim{132, 138, 150}, glint{214, 220, 230};
    c.Rect(0, 0, w - 1, h - 1, iron);
    c.Rect(1, 1, w - 2, 1, rim);
    for (int32_t x = 3; x < w - 2; x += 5) c.Set(x, h / 2, rim);
    const int32_t gx = 2 + (frame * (w - 6)) / 4;
    c.Rect(gx, 1, gx + 2, 1, glint);
    c.Frame(0, 0, w - 1, h - 1, Outline);
}

// A piece coming back: a ring of sparkles that closes in frame by frame.
void Reappear(Canvas& c, int32_t frame, uint32_t)
{
    const Colour spark{255, 244, 170};
    const double cx = c.W() / 2.0, cy = c.H() / 2.0, r = (std::min(cx, cy) - 1) * (1 - 0.2 * frame);
    for (int32_t k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4 + frame * 0.3;
        const int32_t px = static_cast<int32_t>(cx + r * std::cos(a)), py = static_cast<int32_t>(cy + r * std::sin(a));
        c.Rect(px - 1, py, px + 1, py, spark);
        c.Rect(px, py - 1, px, py + 1, spark);
    }
}

// The wrecking ball: a dark iron ball whose highlight turns with the frame,
// so the spin shows.
void WreckingBall(Canvas& c, int32_t frame, uint32_t)
{
    const double w = c.W(), h = c.H();
    const Colour iron{70, 72, 84}, shine{170, 174, 190};
    c.Ellipse(w * 0.5, h * 0.5, w * 0.5 - 0.5, h * 0.5 - 0.5, iron);
    const double a = frame * 0.785398;
    c.Ellipse(w * 0.5 + std::cos(a) * w * 0.22, h * 0.5 + std::sin(a) * h * 0.22, w * 0.1, h * 0.1, shine, false);
    c.Rect(static_cast<int32_t>(w * 0.5) - 1, 0, static_cast<int32_t>(w * 0.5), 2, Outline);
}

// A chain link: an open ring, seen face on (frame 0) or edge on (frame 1).
void ChainLink(Canvas& c, int32_t frame, uint32_t)
{
    const int32_t w = c.W(), h = c.H();
    const Colour steel{150, 150, 160};
    if (frame % 2 == 0) {
        c.Frame(0, 0, w - 1, h - 1, steel);
    } else {
        c.Rect(w / 2 - 1, 0, w / 2, h - 1, steel);
    }
}

// A subway car: a long body with a row of windows and wheels that turn
// with the frame.
void Train(Canvas& c, int32_t frame, uint32_t seed)
{
    const int32_t w = c.W(), h = c.H();
    const Colour body = Shade(Hue(seed), 0.9), window{200, 226, 240}, wheel{40, 40, 44};
    c.Rect(0, 0, w - 1, h - 7, body);
    c.Frame(0, 0, w - 1, h - 7, Outline);
    for (int32_t wx = 6; wx + 10 < w; wx += 16) c.Rect(wx, 6, wx + 9, h / 3, window);
    for (const int32_t wx : {w / 8, w - w / 8}) {
        c.Ellipse(wx, h - 5, 4, 4, wheel);
        c.Set(wx + (frame % 2 == 0 ? 2 : -2), h - 5 + (frame / 2 == 0 ? 0 : 2), window);
    }
}

// A pigeon coop: a wooden house under a pointed roof with four round holes
// at its launch slots (left and right of x 14 and 28, at y 22 and 37 of a
// 42 x 48 frame); frame n shows a pigeon's head in the holes of slots 0 to
// n - 1, so the frame tells how many pigeons it holds.
void Coop(Canvas& c, int32_t frame, uint32_t)
{
    const Colour wood{176, 120, 72}, plank{150, 98, 58}, roof{140, 52, 44}, hole{40, 28, 22};
    const Colour pigeon{170, 176, 190}, beak{236, 170, 60};
    const double w = c.W(), h = c.H();
    const double sx = w / 42.0, sy = h / 48.0;
    c.Rect(static_cast<int32_t>(3 * sx), static_cast<int32_t>(14 * sy), static_cast<int32_t>(w - 4 * sx),
           c.H() - 1, wood);
    for (double py = 20; py < 48; py += 7) c.Line(4 * sx, py * sy, w - 5 * sx, py * sy, plank);
    c.Frame(static_cast<int32_t>(3 * sx), static_cast<int32_t>(14 * sy), static_cast<int32_t>(w - 4 * sx), c.H() - 1,
            Outline);
    for (int32_t y = 0; y < static_cast<int32_t>(15 * sy); ++y) {
        const double half = (w / 2) * (y + 1) / (15 * sy);
        for (int32_t x = static_cast<int32_t>(w / 2 - half); x <= static_cast<int32_t>(w / 2 + half); ++x) {
            c.Set(x, y, y == static_cast<int32_t>(15 * sy) - 1 ? Outline : roof);
        }
    }
    const double slots[4][2] = {{14, 22}, {28, 22}, {14, 37}, {28, 37}};
    for (int32_t s = 0; s < 4; ++s) {
        const double hx = slots[s][0] * sx, hy = slots[s][1] * sy;
        c.Ellipse(hx, hy, 4.5 * sx, 4.5 * sy, hole);
        if (s < frame) {
            c.Ellipse(hx, hy - 0.5 * sy, 3 * sx, 3 * sy, pigeon, false);
            c.Set(static_cast<int32_t>(hx + 3 * sx), static_cast<int32_t>(hy), beak);
            c.Set(static_cast<int32_t>(hx + 1 * sx), static_cast<int32_t>(hy - 1.5 * sy), Outline);
        }
    }
}

// The pigeon general: a plump grey pigeon in a red officer's cap, facing
// left (its facing is the sign of its x less the player's), its wings up and
// down from frame to frame.
void PigeonGeneral(Canvas& c, int32_t frame, uint32_t)
{
    const Colour body{150, 156, 172}, wing{112, 118, 136}, neck{96, 150, 130}, cap{196, 40, 48};
    const Colour brim{40, 32, 32}, beak{236, 170, 60}, white{255, 255, 255};
    const double w = c.W(), h = c.H();
    c.Ellipse(w * 0.55, h * 0.62, w * 0.34, h * 0.3, body);
    const double lift = (frame % 2 == 0 ? -1 : 1) * h * 0.16;
    c.Ellipse(w * 0.62, h * 0.55 + lift, w * 0.2, h * 0.14, wing);
    c.Ellipse(w * 0.26, h * 0.38, w * 0.16, h * 0.22, neck);
    c.Set(static_cast<int32_t>(w * 0.2), static_cast<int32_t>(h * 0.36), white);
    c.Rect(static_cast<int32_t>(w * 0.04), static_cast<int32_t>(h * 0.42), static_cast<int32_t>(w * 0.12),
           static_cast<int32_t>(h * 0.48), beak);
    c.Rect(static_cast<int32_t>(w * 0.14), static_cast<int32_t>(h * 0.06), static_cast<int32_t>(w * 0.38),
           static_cast<int32_t>(h * 0.2), cap);
    c.Rect(static_cast<int32_t>(w * 0.06), static_cast<int32_t>(h * 0.2), static_cast<int32_t>(w * 0.4),
           static_cast<int32_t>(h * 0.24), brim);
}

// An egg bomb: a speckled white egg with a short lit fuse on top.
void EggBomb(Canvas& c, int32_t, uint32_t)
{
    const Colour shell{244, 240, 226}, speck{176, 160, 130}, fuse{60, 48, 40}, spark{255, 200, 60};
    const double w = c.W(), h = c.H();
    c.Ellipse(w / 2, h * 0.58, w * 0.46, h * 0.42, shell);
    for (const double f : {0.3, 0.55, 0.7}) c.Set(static_cast<int32_t>(w * f), static_cast<int32_t>(h * (1.2 - f)), speck);
    c.Line(w / 2, h * 0.16, w / 2 + 1, 0, fuse);
    c.Set(static_cast<int32_t>(w / 2) + 1, 0, spark);
}

// A grind rail: a steel bar along the top with a highlight, over posts one
// tile apart; the steel takes a tint from the asset's name. A sprite only a
// few pixels tall is all bar (a cable).
void Rail(Canvas& c, int32_t, uint32_t seed)
{
    const int32_t w = c.W(), h = c.H();
    const Colour steel = Shade(Hue(seed), 0.75), shine{236, 236, 240}, post{96, 84, 76};
    const int32_t bar = std::min(h, 3);
    for (int32_t px = 4; px < w; px += 16) c.Rect(px, bar, std::min(px + 2, w - 1), h - 1, post);
    c.Rect(0, 0, w - 1, bar - 1, steel);
    c.Rect(0, 0, w - 1, 0, shine);
}

// A slime pump: a riveted iron tank on a base, a glass dome of green slime
// on top whose level bobs from frame to frame, and a pipe out of its side
// dripping slime.
void SlimePump(Canvas& c, int32_t frame, uint32_t)
{
    const Colour iron{78, 84, 96}, rivet{150, 156, 170}, glass{200, 230, 220, 150}, slime{96, 196, 64},
        dark{52, 120, 36};
    const int32_t w = c.W(), h = c.H();
    c.Rect(w / 8, h - h / 8, w - 1 - w / 8, h - 1, Shade(iron, 0.7));
    c.Rect(w / 4, h / 3, w - 1 - w / 4, h - 1 - h / 8, iron);
    for (int32_t ry = h / 3 + 2; ry < h - h / 8 - 1; ry += 5) {
        c.Set(w / 4 + 1, ry, rivet);
        c.Set(w - 2 - w / 4, ry, rivet);
    }
    c.Ellipse(w / 2.0, h / 3.0, w / 4.0, h / 4.0, glass);
    const double level = h / 3.0 - (frame % 3) * 1.5;
    c.Ellipse(w / 2.0, level + 2, w / 4.0 - 2, h / 8.0, slime, false);
    c.Rect(w - w / 4, h / 2, w - 2, h / 2 + 3, iron);
    c.Rect(w - 3, h / 2 + 4, w - 2, h / 2 + 4 + frame % 4, dark);
}

// A liquid column: light bands along its height and a frothy cap.
void Geyser(Canvas& c, int32_t, uint32_t)
{
    const Colour body{90, 160, 236, 200};
    const Colour band = Shade(body, 1.25), froth{236, 244, 255};
    const int32_t w = c.W(), h = c.H();
    c.Rect(0, 0, w - 1, h - 1, body);
    for (int32_t px = 1; px < w; px += 4) c.Rect(px, 0, px, h - 1, band);
    c.Rect(0, 0, w - 1, std::max(0, h / 8 - 1), froth);
}

// A round drop with a highlight: slime green for the slime drop's sprite,
// water blue otherwise.
void Drop(Canvas& c, int32_t, uint32_t seed)
{
    const bool slime = seed == NameHash("spr_slime_drop");
    const Colour fill = slime ? Colour{130, 210, 30} : Colour{100, 170, 240};
    const double w = c.W(), h = c.H();
    c.Ellipse(w / 2, h / 2, w / 2, h / 2, fill);
    c.Ellipse(w * 0.38, h * 0.36, w * 0.12, h * 0.12, Colour{240, 248, 255}, false);
}

// An air bubble: a pale ring with a highlight, swelling a little over its
// frames until the last ones, where it thins out to pop.
void Bubble(Canvas& c, int32_t frame, uint32_t)
{
    const double w = c.W(), h = c.H();
    const Colour rim{200, 236, 255, 230}, inside{160, 210, 250, 90}, shine{255, 255, 255};
    const double grow = 0.8 + 0.02 * std::min(frame, 8);
    const double rx = (w * 0.5 - 0.5) * grow, ry = (h * 0.5 - 0.5) * grow;
    c.Ellipse(w * 0.5, h * 0.5, rx, ry, frame >= 8 ? Colour{200, 236, 255, 110} : inside, false);
    c.Ellipse(w * 0.5, h * 0.5, rx, ry, rim, true);
    c.Ellipse(w * 0.5, h * 0.5, std::max(rx - 1, 0.5), std::max(ry - 1, 0.5), inside, false);
    c.Set(static_cast<int32_t>(w * 0.35), static_cast<int32_t>(h * 0.3), shine);
}

// A shrew: a grey-brown body, a long pointed snout to the right, a pink nose
// and a dark eye; its pose by the seed (the boss's poses differ in the
// lean of the body), its feet stepping with the frame.
void Shrew(Canvas& c, int32_t frame, uint32_t seed)
{
    const double w = c.W(), h = c.H();
    const Colour fur = Shade(Colour{128, 104, 88}, 0.85 + 0.15 * (seed % 4) / 3.0), belly{196, 176, 160},
                 nose{236, 140, 150}, eye{24, 16, 16};
    const double lean = ((seed >> 2) % 3) * 0.04;
    const double step = (frame % 2) * 1.0;
    for (double fx : {0.3, 0.62}) c.Line(w * fx, h * 0.78, w * fx + (fx < 0.5 ? -step : step), h - 1, Outline);
    c.Ellipse(w * 0.45, h * (0.55 - lean), w * 0.36, h * 0.3, fur);
    c.Ellipse(w * 0.45, h * (0.66 - lean), w * 0.22, h * 0.14, belly, false);
    c.Line(w * 0.72, h * (0.45 - lean), w * 0.97, h * (0.55 - lean), fur);
    c.Line(w * 0.72, h * (0.5 - lean), w * 0.97, h * (0.56 - lean), fur);
    c.Set(static_cast<int32_t>(w * 0.97), static_cast<int32_t>(h * (0.55 - lean)), nose);
    c.Set(static_cast<int32_t>(w * 0.66), static_cast<int32_t>(h * (0.4 - lean)), eye);
}

// A boulder: a grey rock with a lighter crown and two cracks; frame 1 is
// the paler flash of its warning flicker.
void Boulder(Canvas& c, int32_t frame, uint32_t seed)
{
    const double w = c.W(), h = c.H();
    const double light = frame % 2 == 1 ? 1.25 : 1.0;
    const Colour rock = Shade(Colour{118, 112, 108}, light * (0.9 + 0.1 * (seed % 3) / 2.0)),
                 crown = Shade(Colour{160, 154, 148}, light), crack{60, 56, 54};
    c.Ellipse(w * 0.5, h * 0.52, w * 0.5 - 0.5, h * 0.46, rock);
    c.Ellipse(w * 0.42, h * 0.36, w * 0.24, h * 0.16, crown, false);
    c.Line(w * 0.3, h * 0.55, w * 0.45, h * 0.7, crack);
    c.Line(w * 0.62, h * 0.4, w * 0.7, h * 0.62, crack);
}

// A water blower's grate: a dark frame with slats, arrows pointing along
// its facing (+x), so the current's direction reads at a glance, over a
// faint stream that fills the whole box (the box is its mask).
void Blower(Canvas& c, int32_t, uint32_t)
{
    const int32_t w = c.W(), h = c.H();
    const Colour stream{120, 190, 240, 60}, body{60, 90, 120}, slat{110, 150, 190}, arrow{210, 240, 255};
    c.Rect(0, 0, w - 1, h - 1, stream);
    c.Rect(0, 0, std::max(w / 4, 1) - 1, h - 1, body);
    for (int32_t y = 1; y < h - 1; y += 3) c.Rect(0, y, std::max(w / 4, 1) - 1, y, slat);
    for (int32_t y = h / 4; y < h; y += std::max(h / 2, 1)) {
        c.Line(w * 0.35, y, w * 0.9, y, arrow);
        c.Line(w * 0.9, y, w * 0.7, y - 2, arrow);
        c.Line(w * 0.9, y, w * 0.7, y + 2, arrow);
    }
}

// A coconut: a brown husk with its three dark eyes, which turn with the
// frame.
void Coconut(Canvas& c, int32_t frame, uint32_t seed)
{
    const double w = c.W(), h = c.H();
    const Colour husk = Shade(Colour{120, 76, 40}, 0.9 + 0.1 * (seed % 3) / 2.0), eye{50, 30, 16};
    c.Ellipse(w * 0.5, h * 0.5, w * 0.5 - 0.5, h * 0.5 - 0.5, husk);
    const double a = frame * 1.0472;
    for (int32_t k = 0; k < 3; ++k) {
        const double e = a + k * 2.0944;
        c.Ellipse(w * 0.5 + std::cos(e) * w * 0.15, h * 0.4 + std::sin(e) * h * 0.12, 1.0, 1.0, eye, false);
    }
}

// A swim-route segment, pointing right from its origin: a white band with
// rounded ends, so that the tint it is drawn with is its colour.
void PathSegment(Canvas& c, int32_t, uint32_t)
{
    const int32_t w = c.W(), h = c.H();
    const Colour white{255, 255, 255};
    c.Rect(1, 0, w - 2, h - 1, white);
    c.Rect(0, 1, w - 1, h - 2, white);
}

// A tied bag of rubbish: a dark green sack with a knot on top and a pale
// crease; the frames turn the crease a little.
void Trashbag(Canvas& c, int32_t frame, uint32_t)
{
    const double w = c.W(), h = c.H();
    const Colour sack{44, 70, 52}, knot{30, 48, 36}, crease{120, 150, 126};
    c.Ellipse(w * 0.5, h * 0.6, w * 0.5 - 0.5, h * 0.4 - 0.5, sack);
    c.Ellipse(w * 0.5, h * 0.15, w * 0.14, h * 0.12, knot);
    const double a = 0.6 + 0.3 * (frame % 4);
    c.Line(static_cast<int32_t>(w * 0.3), static_cast<int32_t>(h * 0.45),
           static_cast<int32_t>(w * (0.3 + 0.2 * a)), static_cast<int32_t>(h * 0.8), crease);
}

// The fishpig boss: a pink pig's head on a finned fish body, riding a grey
// hover pod whose thrusters glow by the frame; hurt, its eyes are crosses
// and its cheeks red.
void FishpigBody(Canvas& c, int32_t frame, bool hurt)
{
    const Colour pink{236, 150, 170}, snout{214, 110, 140}, fin{120, 170, 200}, pod{110, 114, 126};
    const Colour glow{255, static_cast<uint8_t>(200 - 40 * (frame % 3)), 80}, dark{40, 30, 40}, red{220, 60, 60};
    const double w = c.W(), h = c.H();
    c.Rect(static_cast<int32_t>(w * 0.16), static_cast<int32_t>(h * 0.72), static_cast<int32_t>(w * 0.84),
           static_cast<int32_t>(h * 0.86), pod);
    for (const double f : {0.24, 0.5, 0.76}) {
        c.Ellipse(w * f, h * 0.92, w * 0.05, h * 0.05, glow, false);
    }
    c.Ellipse(w * 0.58, h * 0.5, w * 0.3, h * 0.24, fin);
    c.Ellipse(w * 0.9, h * 0.46 + (frame % 2 == 0 ? -1 : 1) * h * 0.06, w * 0.08, h * 0.14, fin);
    c.Ellipse(w * 0.34, h * 0.42, w * 0.24, h * 0.28, pink);
    c.Ellipse(w * 0.14, h * 0.46, w * 0.08, h * 0.1, snout);
    c.Ellipse(w * 0.36, h * 0.18, w * 0.06, h * 0.08, snout);
    const int32_t ex = static_cast<int32_t>(w * 0.3), ey = static_cast<int32_t>(h * 0.34);
    if (hurt) {
        c.Line(ex - 2, ey - 2, ex + 2, ey + 2, dark);
        c.Line(ex - 2, ey + 2, ex + 2, ey - 2, dark);
        c.Ellipse(w * 0.4, h * 0.52, w * 0.05, h * 0.04, red, false);
    } else {
        c.Rect(ex - 1, ey - 1, ex + 1, ey + 1, dark);
    }
}

void Fishpig(Canvas& c, int32_t frame, uint32_t)
{
    FishpigBody(c, frame, false);
}

void FishpigHurt(Canvas& c, int32_t frame, uint32_t)
{
    FishpigBody(c, frame, true);
}

// A heavy wooden crate: planks framed by a darker border and a cross brace.
void Crate(Canvas& c, int32_t, uint32_t seed)
{
    const Colour plank = Shade(Colour{170, 120, 70}, 0.9 + 0.1 * (seed % 3) / 2.0), frame{110, 70, 36};
    const int32_t w = static_cast<int32_t>(c.W()), h = static_cast<int32_t>(c.H());
    c.Rect(0, 0, w - 1, h - 1, plank);
    for (int32_t k = 0; k < 3; ++k) c.Rect(0, k, w - 1, k, frame), c.Rect(0, h - 1 - k, w - 1, h - 1 - k, frame),
                                    c.Rect(k, 0, k, h - 1, frame), c.Rect(w - 1 - k, 0, w - 1 - k, h - 1, frame);
    c.Line(2, 2, w - 3, h - 3, frame);
    c.Line(w - 3, 2, 2, h - 3, frame);
}

// A crate's landing marker: a red outline of the crate's square with
// corner ticks, drawn where the crate will come to rest.
void CrateMarker(Canvas& c, int32_t, uint32_t)
{
    const Colour red{230, 50, 50};
    const int32_t w = static_cast<int32_t>(c.W()), h = static_cast<int32_t>(c.H());
    for (int32_t k = 0; k < w / 4; ++k) {
        c.Set(k, 0, red), c.Set(w - 1 - k, 0, red), c.Set(k, h - 1, red), c.Set(w - 1 - k, h - 1, red);
    }
    for (int32_t k = 0; k < h / 4; ++k) {
        c.Set(0, k, red), c.Set(0, h - 1 - k, red), c.Set(w - 1, k, red), c.Set(w - 1, h - 1 - k, red);
    }
    c.Line(w / 2.0 - 3, h / 2.0, w / 2.0 + 3, h / 2.0, red);
    c.Line(w / 2.0, h / 2.0 - 3, w / 2.0, h / 2.0 + 3, red);
}

// A race spectator: a round-headed fan in a shirt of its own colour (from
// its name), cheering: both arms go up and down and it bobs from frame to
// frame. Its feet stand on the bottom row.
Colour FanShirt(uint32_t seed)
{
    constexpr Colour shirts[7] = {{214, 64, 64}, {64, 132, 214}, {92, 180, 72}, {226, 176, 40},
                                  {164, 88, 200}, {40, 180, 170}, {236, 120, 170}};
    return shirts[seed % 7];
}

void Spectator(Canvas& c, int32_t frame, uint32_t seed)
{
    const Colour shirt = FanShirt(seed), skin{246, 206, 170}, legs{60, 52, 80}, white{255, 255, 255};
    const double w = c.W(), h = c.H();
    const double bob = (frame % 2) * 1.0, arm = (frame % 4 < 2) ? 0.0 : h * 0.22;
    c.Rect(static_cast<int32_t>(w * 0.36), static_cast<int32_t>(h * 0.72), static_cast<int32_t>(w * 0.45), c.H() - 1, legs);
    c.Rect(static_cast<int32_t>(w * 0.55), static_cast<int32_t>(h * 0.72), static_cast<int32_t>(w * 0.64), c.H() - 1, legs);
    c.Ellipse(w * 0.5, h * 0.56 - bob, w * 0.28, h * 0.2, shirt);
    c.Line(w * 0.24, h * 0.5 - bob, w * 0.08, h * 0.12 + arm - bob, shirt);
    c.Line(w * 0.76, h * 0.5 - bob, w * 0.92, h * 0.12 + arm - bob, shirt);
    c.Ellipse(w * 0.5, h * 0.24 - bob, w * 0.22, h * 0.15, skin);
    c.Set(static_cast<int32_t>(w * 0.42), static_cast<int32_t>(h * 0.22 - bob), Outline);
    c.Set(static_cast<int32_t>(w * 0.58), static_cast<int32_t>(h * 0.22 - bob), Outline);
    c.Line(w * 0.42, h * 0.3 - bob, w * 0.58, h * 0.3 - bob, white);
}

// A knocked-over spectator: the same fan, dazed, with crossed-out eyes and
// its arms flung out.
void SpectatorDead(Canvas& c, int32_t, uint32_t seed)
{
    const Colour shirt = FanShirt(seed), skin{246, 206, 170}, legs{60, 52, 80};
    const double w = c.W(), h = c.H();
    c.Rect(static_cast<int32_t>(w * 0.36), static_cast<int32_t>(h * 0.72), static_cast<int32_t>(w * 0.45), c.H() - 1, legs);
    c.Rect(static_cast<int32_t>(w * 0.55), static_cast<int32_t>(h * 0.72), static_cast<int32_t>(w * 0.64), c.H() - 1, legs);
    c.Ellipse(w * 0.5, h * 0.56, w * 0.28, h * 0.2, shirt);
    c.Line(w * 0.24, h * 0.5, w * 0.02, h * 0.56, shirt);
    c.Line(w * 0.76, h * 0.5, w * 0.98, h * 0.56, shirt);
    c.Ellipse(w * 0.5, h * 0.24, w * 0.22, h * 0.15, skin);
    for (double ex : {0.42, 0.58}) {
        c.Line(w * ex - 1, h * 0.2, w * ex + 1, h * 0.26, Outline);
        c.Line(w * ex + 1, h * 0.2, w * ex - 1, h * 0.26, Outline);
    }
}

// The winner's podium: a white stepped block with a gold top band, a big
// "1" panel on its face and a darker base.
void Podium(Canvas& c, int32_t, uint32_t)
{
    const Colour face{236, 236, 244}, shade{176, 176, 196}, gold{250, 204, 60}, panel{60, 90, 200};
    c.Rect(0, 0, c.W() - 1, c.H() - 1, face);
    c.Rect(0, 0, c.W() - 1, 3, gold);
    c.Rect(0, c.H() - 4, c.W() - 1, c.H() - 1, shade);
    c.Rect(c.W() - 3, 0, c.W() - 1, c.H() - 1, shade);
    const int32_t cx = c.W() / 2;
    c.Rect(cx - 8, 10, cx + 7, 30, panel);
    c.Rect(cx - 1, 13, cx + 1, 27, gold);
    c.Line(cx - 4, 16, cx - 1, 13, gold);
    c.Rect(cx - 4, 26, cx + 4, 27, gold);
    c.Frame(0, 0, c.W() - 1, c.H() - 1, Outline);
}

// The race trophy: a gold cup on a dark foot (which stands on the bottom
// row). Frame 0 is still; frames 1 to 6 run a glint up the cup; frames 7 on
// make it bounce with a sparkle above.
void Trophy(Canvas& c, int32_t frame, uint32_t)
{
    const Colour gold{250, 196, 40}, dark{176, 120, 20}, base{80, 56, 40}, white{255, 255, 240};
    const double w = c.W(), h = c.H();
    const double lift = frame >= 7 ? ((frame - 7) % 2 == 0 ? 1.0 : 2.0) : 0.0;
    c.Rect(static_cast<int32_t>(w * 0.2), c.H() - 3, static_cast<int32_t>(w * 0.8) - 1, c.H() - 1, base);
    c.Rect(static_cast<int32_t>(w * 0.44), static_cast<int32_t>(h * 0.6 - lift), static_cast<int32_t>(w * 0.56), c.H() - 4, dark);
    c.Ellipse(w * 0.5, h * 0.32 - lift, w * 0.36, h * 0.3, gold);
    c.Line(w * 0.12, h * 0.2 - lift, w * 0.02, h * 0.36 - lift, dark);
    c.Line(w * 0.88, h * 0.2 - lift, w * 0.98, h * 0.36 - lift, dark);
    if (frame >= 1 && frame <= 6) {
        const double gy = h * (0.55 - 0.07 * frame);
        c.Line(w * 0.3, gy - lift, w * 0.45, gy - 3 - lift, white);
    }
    if (frame >= 7) {
        c.Set(static_cast<int32_t>(w * 0.5), 0, white);
        c.Set(static_cast<int32_t>(w * 0.5) - 1, 1, white);
        c.Set(static_cast<int32_t>(w * 0.5) + 1, 1, white);
    }
}

// The race's start post: a striped pole with a flag, lowered on frame 1
// (the race has started).
void RaceStartPost(Canvas& c, int32_t frame, uint32_t)
{
    const Colour pole{230, 230, 230}, stripe{200, 40, 40}, flag{60, 200, 80};
    const int32_t w = c.W(), h = c.H();
    c.Rect(1, 0, 2, h - 1, pole);
    for (int32_t y = 0; y < h; y += 6) c.Rect(1, y, 2, y + 2, stripe);
    const int32_t top = frame == 0 ? 1 : h / 2;
    c.Rect(3, top, w - 1, top + 4, flag);
    c.Frame(3, top, w - 1, top + 4, Outline);
}

// The start tape: frame 0 a red and white band (its top 2 rows are
// tiled), frames 1-4 the torn end hanging further down from a post.
void RaceTape(Canvas& c, int32_t frame, uint32_t)
{
    const Colour red{220, 40, 40}, white{250, 250, 250};
    const int32_t w = c.W();
    if (frame == 0) {
        for (int32_t x = 0; x < w; ++x) c.Rect(x, 0, x, 1, (x / 3) % 2 == 0 ? red : white);
        return;
    }
    const int32_t len = 2 + frame;
    for (int32_t k = 0; k < len; ++k) c.Set(k / 2, k, k % 2 == 0 ? red : white);
}

// A gate post: a pole with a lamp, unlit (frame 0), green as the player's
// (1-3, brighter each frame) or purple as the rival's (4-6).
void RaceGatePost(Canvas& c, int32_t frame, uint32_t)
{
    const int32_t w = c.W(), h = c.H();
    const Colour pole{120, 110, 100};
    c.Rect(w / 2 - 1, h / 3, w / 2, h - 1, pole);
    Colour lamp{90, 90, 90};
    if (frame >= 1 && frame <= 3) lamp = Shade(Colour{60, 200, 80}, 0.7 + 0.15 * frame);
    if (frame >= 4) lamp = Shade(Colour{150, 60, 200}, 0.7 + 0.15 * (frame - 3));
    c.Ellipse(w / 2.0, h / 4.0, w / 3.0, h / 5.0, lamp);
}

// The finish post in three tiles: a chequered top (0), the pole (1) and
// its foot (2).
void RaceFinishBanner(Canvas& c, int32_t frame, uint32_t)
{
    const Colour black{20, 20, 20}, white{245, 245, 245}, pole{200, 200, 200};
    const int32_t w = c.W(), h = c.H();
    if (frame == 0) {
        for (int32_t y = 1; y < 9; ++y)
            for (int32_t x = 2; x < w - 2; ++x) c.Set(x, y, ((x / 2) + (y / 2)) % 2 == 0 ? black : white);
        c.Frame(2, 1, w - 3, 8, Outline);
        c.Rect(w / 2 - 1, 9, w / 2, h - 1, pole);
    } else if (frame == 1) {
        c.Rect(w / 2 - 1, 0, w / 2, h - 1, pole);
    } else {
        c.Rect(w / 2 - 1, 0, w / 2, h - 3, pole);
        c.Rect(3, h - 2, w - 4, h - 1, Outline);
    }
}

// A confetti piece: one small bright rectangle a kind, eight hues.
void RaceConfetti(Canvas& c, int32_t frame, uint32_t)
{
    const Colour hue = Hue(static_cast<uint32_t>(frame) * 45);
    c.Rect(0, 1, c.W() - 1, c.H() - 2, hue);
}

// The rival's win picture: a dark blue racer with a saxophone, swaying.
void RaceLoss(Canvas& c, int32_t frame, uint32_t)
{
    const Colour body{50, 60, 140}, sax{230, 190, 60}, white{255, 255, 255};
    const double w = c.W(), h = c.H();
    const double sway = (frame % 2 == 0 ? -1 : 1) * w * 0.03;
    c.Ellipse(w * 0.5 + sway, h * 0.6, w * 0.3, h * 0.35, body);
    c.Set(static_cast<int32_t>(w * 0.45 + sway), static_cast<int32_t>(h * 0.45), white);
    c.Set(static_cast<int32_t>(w * 0.6 + sway), static_cast<int32_t>(h * 0.45), white);
    c.Line(w * 0.6 + sway, h * 0.6, w * 0.85, h * 0.85, sax);
    c.Ellipse(w * 0.85, h * 0.85, w * 0.08, h * 0.08, sax);
}

// The small enemies, side on and facing right (the game turns them by their
// x scale), the walkers' feet on the bottom row. They are laid out on a
// 16-pixel grid scaled to the frame, each a few parts: ellipses that share
// one outline where they touch.

struct Part {
    double x, y, rx, ry; // centre and radii on the grid
    Colour fill;
};

// The parts in two passes, every outline (the part a pixel larger) before
// any fill, so that touching parts read as one body; a part drawn by a later
// call lays its outline over what is already there, which is how a limb or
// a segment stands out from the body behind it.
void Parts(Canvas& c, std::initializer_list<Part> parts)
{
    const double sx = c.W() / 16.0, sy = c.H() / 16.0;
    for (const Part& p : parts) c.Ellipse(p.x * sx, p.y * sy, p.rx * sx + 1, p.ry * sy + 1, Outline, false);
    for (const Part& p : parts) c.Ellipse(p.x * sx, p.y * sy, p.rx * sx, p.ry * sy, p.fill, false);
}

// A patch of colour on a body: a part without an outline.
void Patch(Canvas& c, const Part& p)
{
    const double sx = c.W() / 16.0, sy = c.H() / 16.0;
    c.Ellipse(p.x * sx, p.y * sy, p.rx * sx, p.ry * sy, p.fill, false);
}

// One cell of the grid.
void Dot(Canvas& c, double x, double y, Colour colour)
{
    const double sx = c.W() / 16.0, sy = c.H() / 16.0;
    c.Rect(static_cast<int32_t>(std::floor(x * sx)), static_cast<int32_t>(std::floor(y * sy)),
           static_cast<int32_t>(std::ceil((x + 1) * sx)) - 1, static_cast<int32_t>(std::ceil((y + 1) * sy)) - 1,
           colour);
}

// A line between cells of the grid.
void Stroke(Canvas& c, double x0, double y0, double x1, double y1, Colour colour)
{
    const double sx = c.W() / 16.0, sy = c.H() / 16.0;
    c.Line(x0 * sx, y0 * sy, x1 * sx, y1 * sy, colour);
}

// An eye at (x, y) looking right: a white cell and the pupil after it, or
// on a pale face the pupil alone, two cells tall; hurt, squeezed shut into
// a '>'.
void Eye(Canvas& c, double x, double y, bool hurt, bool paleFace = false)
{
    if (hurt) {
        Dot(c, x, y - 1, Outline), Dot(c, x + 1, y, Outline), Dot(c, x, y + 1, Outline);
    } else if (paleFace) {
        Dot(c, x, y - 1, Outline), Dot(c, x, y, Outline);
    } else {
        Dot(c, x, y, Colour{255, 255, 255}), Dot(c, x + 1, y, Outline);
    }
}

// A precise mask takes every pixel with any alpha, and the stand-ins these
// drawings replace covered their whole frame: a wash too faint to see keeps
// such a sprite's mask, and so every collision, the full image it was.
void KeepFullMask(Canvas& c)
{
    c.Rect(0, 0, c.W() - 1, c.H() - 1, Colour{Outline.r, Outline.g, Outline.b, 1});
}

// A bunny hunched on its big hind feet: pale fur, long ears with a pink
// inside, a round head with a pink nose and a cotton tail; the head dips
// on odd frames as it sniffs. Hurt, its ears flop back and its eye shuts.
template <bool hurt>
void Bunny(Canvas& c, int32_t frame, uint32_t)
{
    const Colour fur{236, 230, 220}, shade{196, 188, 180}, pink{240, 160, 176}, white{255, 255, 255};
    const double nod = hurt ? 0 : frame % 2;
    KeepFullMask(c);
    if (hurt) {
        Parts(c, {{6.5, 5.2, 2.6, 0.9, shade}});
    } else {
        Parts(c, {{8, 3.5 + nod, 1, 2.1, shade}});
    }
    Parts(c, {{5.5, 13.8, 2.6, 1.1, shade},
              {6.5, 11, 4.2, 3.3, fur},
              {11.5, 13.8, 1, 1.1, fur},
              {1.8, 9.5, 1.2, 1.2, white}});
    Parts(c, {{10.5, 7.5 + nod, 2.8, 2.6, fur}, {12.8, 8.5 + nod, 1.6, 1.4, fur}});
    if (hurt) {
        Parts(c, {{7, 4.4, 2.6, 0.9, fur}});
        Stroke(c, 6, 4, 8, 4, pink);
    } else {
        Parts(c, {{10, 3 + nod, 1, 2.1, fur}});
        Stroke(c, 10, 2 + nod, 10, 4 + nod, pink);
    }
    Patch(c, {7, 12.6, 2.8, 1.4, white});
    Eye(c, 11, 7 + nod, hurt, true);
    Dot(c, 14, 8 + nod, pink);
}

// A frog: wide and green with a pale belly, a bulging eye on top, a long
// mouth and a folded hind leg; the frames are a hop: sitting, rising, in
// the air with the leg stretched out behind, coming down. Hurt, it sits
// flat with its eye shut.
template <bool hurt>
void Frog(Canvas& c, int32_t frame, uint32_t)
{
    const Colour skin{96, 178, 70}, dark{58, 126, 48}, belly{214, 228, 132}, white{255, 255, 255};
    constexpr int32_t lifts[4] = {0, 1, 3, 1};
    const double lift = hurt ? 0 : lifts[frame % 4];
    KeepFullMask(c);
    if (lift >= 3) {
        Parts(c, {{4, 12.5 - lift, 2.4, 1.8, dark}, {2.5, 12.5, 0.8, 2, dark}, {2, 14.3, 1.8, 0.7, dark}});
    } else {
        Parts(c, {{2.5, 14.3, 2, 0.7, dark}});
    }
    Parts(c, {{8, 11.5 - lift, 6, 3, skin},
              {11, 9.5 - lift, 3.5, 2.5, skin},
              {12.2, 13.8 - std::ceil(lift / 2), 0.8, 1.1, skin}});
    if (lift < 3) Parts(c, {{4.2, 12 - lift, 2.6, 2.1, dark}});
    Patch(c, {8.5, 13.2 - lift, 4.2, 1.2, belly});
    Stroke(c, 10, 11 - lift, 13, 11 - lift, Outline);
    Parts(c, {{11.5, 6.5 - lift, 1.5, 1.5, white}});
    if (hurt) {
        Stroke(c, 10, 6, 12, 6, Outline);
    } else {
        Dot(c, 12, 6 - lift, Outline);
    }
}

// A snake coiled on itself, green with a yellow belly and dark marks, its
// head raised to the right and its tongue out; the walking frames slide the
// marks along the coils and sway the head. Hurt, the head droops and the eye
// shuts.
template <bool hurt>
void Snake(Canvas& c, int32_t frame, uint32_t)
{
    const Colour green{86, 166, 62}, mark{50, 110, 40}, yellow{236, 210, 80}, tongue{224, 52, 64};
    constexpr int32_t sways[4] = {0, 1, 0, -1};
    const int32_t phase = frame % 4;
    const double sway = hurt ? 0 : sways[phase], droop = hurt ? 3 : 0;
    KeepFullMask(c);
    Parts(c, {{6.5, 12.5, 5.5, 2.5, green}});
    Patch(c, {6.5, 14, 4.5, 0.9, yellow});
    for (int32_t x = 2 + phase; x <= 10; x += 4) Dot(c, x, 11, mark), Dot(c, x + 1, 12, mark);
    Parts(c, {{6, 9.5, 3.5, 2, green}, {10.5 + sway * 0.5, 8 + droop * 0.5, 1.2, 2.5 - droop * 0.5, green},
              {12 + sway, 5 + droop, 2.2, 1.7, green}});
    Patch(c, {11.2 + sway * 0.5, 8.5 + droop * 0.5, 0.6, 1.8 - droop * 0.3, yellow});
    for (int32_t x = 4 + phase % 2 * 2; x <= 7; x += 3) Dot(c, x, 8, mark);
    Eye(c, 12 + sway, 4 + droop, hurt);
    if (hurt || phase % 2 == 0) {
        Dot(c, 14 + sway, 6 + droop, tongue);
        Dot(c, 15 + sway, 6 + droop + (hurt ? 1 : 0), tongue);
    }
}

// A penguin: a blue-black back, a white front, an orange beak and feet, a
// flipper at its side; walking, it waddles, rising on one foot and then the
// other. Hurt, its flipper flies up, its beak opens and its eye shuts.
template <bool hurt>
void Penguin(Canvas& c, int32_t frame, uint32_t)
{
    const Colour back{50, 56, 80}, flipper{34, 38, 58}, white{244, 244, 248}, orange{244, 150, 40};
    const int32_t phase = frame % 4;
    const double bob = hurt ? 0 : phase % 2;
    KeepFullMask(c);
    Parts(c, {{7.5, 9.8 - bob, 4, 4.8, back}, {8.6, 5.8 - bob, 3, 2.7, back}});
    Patch(c, {9, 10.4 - bob, 2.2, 3.6, white});
    if (hurt) {
        Parts(c, {{4.5, 6.5, 0.9, 2.4, flipper}});
        Stroke(c, 12, 5, 13, 4, orange);
        Stroke(c, 12, 7, 13, 8, orange);
    } else {
        Parts(c, {{5.8, 10 - bob, 1, 2.6, flipper}});
        Stroke(c, 12, 6 - bob, 13, 6 - bob, orange);
        Dot(c, 12, 7 - bob, orange);
    }
    Eye(c, 10, 5 - bob, hurt);
    const bool backUp = !hurt && phase == 1, frontUp = !hurt && phase == 3;
    Stroke(c, 5, backUp ? 14 : 15, 7, backUp ? 14 : 15, orange);
    Stroke(c, 9, frontUp ? 14 : 15, 11, frontUp ? 14 : 15, orange);
}

// A cockroach: a glossy brown shell on thin legs, a dark head and two long
// antennae; the legs step and the antennae wave from frame to frame. Hurt,
// it lies on its back with its legs in the air. Its sprites collide by their
// box, not a mask, so they need no wash.
template <bool hurt>
void Roach(Canvas& c, int32_t frame, uint32_t)
{
    const Colour shell{134, 78, 38}, gloss{190, 128, 66}, dark{82, 46, 24};
    const double step = frame % 2;
    if (hurt) {
        for (int32_t x : {4, 7, 10}) Stroke(c, x, 9, x - 1 + step, 5, Outline);
        Parts(c, {{7, 12, 5.5, 2.6, shell}, {12.8, 12.5, 1.7, 1.5, dark}});
        Stroke(c, 4, 13, 9, 14, gloss);
        Stroke(c, 14, 13, 15, 15, Outline);
        Eye(c, 13, 12, true);
        return;
    }
    for (int32_t x : {4, 7, 10}) Stroke(c, x, 12, x + (x == 7 ? step : -step) - 1, 15, Outline);
    Stroke(c, 13, 10, 15, 5 + step, Outline);
    Stroke(c, 12, 10, 12 - step, 5, Outline);
    Parts(c, {{7, 10.5, 5.5, 3, shell}, {13, 11.5, 1.8, 1.6, dark}});
    Stroke(c, 4, 9, 8, 8, gloss);
    Stroke(c, 11, 9, 4, 12, dark);
    Eye(c, 13, 11, false);
}

// The cockroach rolled into a ball: a brown disc banded by its shell plates,
// the head tucked in at its rim, turned an eighth further every frame under
// a fixed shine.
void RoachBall(Canvas& c, int32_t frame, uint32_t)
{
    const Colour shell{134, 78, 38}, gloss{190, 128, 66}, dark{82, 46, 24};
    Parts(c, {{8, 8.5, 6.2, 6.2, shell}});
    const double a = frame * std::numbers::pi / 4;
    for (double off : {-2.5, 0.0, 2.5}) {
        const double mx = 8 + std::cos(a) * off, my = 8.5 + std::sin(a) * off;
        const double half = std::sqrt(std::max(0.0, 36.0 - off * off)) - 0.5;
        const double ux = std::sin(a) * half, uy = std::cos(a) * half;
        Stroke(c, mx - ux, my + uy, mx + ux, my - uy, dark);
    }
    Parts(c, {{8 - std::sin(a) * 5, 8.5 + std::cos(a) * 5, 1.3, 1.3, dark}});
    Stroke(c, 4, 6, 6, 4, gloss);
}

// A squirrel sitting up: orange fur, a pale belly, a small ear, its paws at
// its chest and a great bushy tail curling up behind it. Hurt, the tail
// drops and the eye shuts.
template <bool hurt>
void Squirrel(Canvas& c, int32_t, uint32_t)
{
    const Colour fur{214, 112, 44}, tail{232, 140, 62}, tip{252, 200, 130}, belly{250, 222, 178};
    KeepFullMask(c);
    if (hurt) {
        Parts(c, {{4, 12, 3.6, 2.4, tail}});
        Patch(c, {3.5, 11.5, 2.2, 0.9, tip});
    } else {
        Parts(c, {{3.5, 7.5, 3, 4.5, tail}, {5.2, 3, 2.2, 1.8, tail}});
        Patch(c, {3, 7, 1.2, 3, tip});
    }
    Parts(c, {{8.5, 11.5, 3, 3.2, fur}, {11.5, 7.5, 2.6, 2.3, fur}, {9.8, 14.2, 1.8, 0.8, fur}});
    Parts(c, {{11, hurt ? 5.4 : 4.8, 0.8, hurt ? 0.6 : 1, fur}, {11.6, 11, 0.8, 0.8, fur}});
    Patch(c, {9.6, 11.8, 1.4, 2.2, belly});
    Eye(c, 12, 7, hurt);
    Dot(c, 14, 8, Outline);
}

// The squirrel running, its tail up behind and its legs stretched out,
// drawn inside the crab whose picture its walk sprite had: that sprite
// collides by a precise mask over the box the crab's pixels gave it, so the
// squirrel shows only where the crab did, and the crab's other pixels (a
// claw, an eye stalk, the outer legs) keep a wash too faint to see. A map of
// cells: o outline, f fur, t tail, p its pale tip, b belly, w the eye's white.
void SquirrelRun(Canvas& c, int32_t frame, uint32_t seed)
{
    constexpr const char* cells[16] = {
        "................", "................", ".oo.............", "otto............",
        "optt.....o......", "otpo.....f......", ".ott....ooo.....", "....tooofffo....",
        "...offffffwoo...", "...offfffffffo..", "...offffbbbfo...", "...offbbbbbo....",
        "....foooooof....", "...f........f...", "...f........f...", "..o..........o..",
    };
    const Colour fur{214, 112, 44}, tail{232, 140, 62}, tip{252, 200, 130}, belly{250, 222, 178};
    const Colour white{255, 255, 255}, wash{Outline.r, Outline.g, Outline.b, 1};
    std::vector<uint8_t> crab(static_cast<size_t>(c.W()) * c.H() * 4, 0);
    Canvas crabCanvas(crab, c.W(), 0, c.W(), c.H());
    Crab(crabCanvas, frame, seed);
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < c.W(); ++x) {
            if (crab[(static_cast<size_t>(y) * c.W() + x) * 4 + 3] == 0) continue;
            Colour colour = wash;
            switch (cells[y * 16 / c.H()][x * 16 / c.W()]) {
            case 'o': colour = Outline; break;
            case 'f': colour = fur; break;
            case 't': colour = tail; break;
            case 'p': colour = tip; break;
            case 'b': colour = belly; break;
            case 'w': colour = white; break;
            default: break;
            }
            c.Set(x, y, colour);
        }
}

// A swordfish: a blue body over a pale belly with a fin at its side, a dark
// sail on its back, a forked tail and a long grey bill to the right;
// swimming, its tail beats. Winding up, it draws back a pixel and spreads
// its tail, further in the second frame; hurt, its eye shuts and its tail
// droops.
enum class FishPose { Swim, WindUp, Hurt };

template <FishPose pose>
void Swordfish(Canvas& c, int32_t frame, uint32_t)
{
    const Colour blue{56, 108, 204}, fin{36, 72, 156}, belly{206, 226, 246}, bill{218, 222, 234};
    constexpr int32_t beats[4] = {0, 1, 0, -1};
    const bool hurt = pose == FishPose::Hurt;
    const double beat = pose == FishPose::Swim ? beats[frame % 4] : 0;
    const double dx = pose == FishPose::WindUp ? -1 : 0, spread = pose == FishPose::WindUp ? frame % 2 : 0;
    const double droop = hurt ? 1 : 0;
    KeepFullMask(c);
    Parts(c, {{6 + dx, 5, 1.6, 1.4, fin}});
    Parts(c, {{2.2 + dx, 6.2 + beat + droop - spread, 0.6, 1.4, fin},
              {2.2 + dx, 10.8 + beat + droop + spread, 0.6, 1.4, fin},
              {3.5 + dx, 8.5 + droop * 0.5, 1, 0.9, blue},
              {7 + dx, 8.5, 4.2, 2.8, blue},
              {10 + dx, 8.3, 1.8, 2.1, blue}});
    Patch(c, {7.5 + dx, 10.1, 3.4, 1.1, belly});
    Stroke(c, 6 + dx, 9, 7 + dx, 10, fin);
    Stroke(c, 12 + dx, 8, 15 + dx, 8, bill);
    Stroke(c, 12 + dx, 9, 14 + dx, 9, Outline);
    Eye(c, 10 + dx, 7, hurt);
}

// A rat: grey fur, a pointed snout with a pink nose, a round pink-lined
// ear and a thin bare tail curling behind; walking, its feet step and the
// tail swings. Hurt, the ear folds and the eye shuts.
template <bool hurt>
void Rat(Canvas& c, int32_t frame, uint32_t)
{
    const Colour fur{134, 134, 148}, belly{196, 196, 206}, pink{236, 160, 174}, tail{214, 150, 162};
    const double step = hurt ? 0 : frame % 2, swing = hurt ? 0 : frame % 4 / 2;
    KeepFullMask(c);
    Stroke(c, 3, 12, 1, 14, tail);
    Stroke(c, 1, 14, 0, 13, tail);
    Stroke(c, 0, 13, 0, 10 - swing, tail);
    Parts(c, {{5.5 - step, 14.3, 1.1, 0.7, fur}, {10 + step, 14.3, 1.1, 0.7, fur}});
    Parts(c, {{7.5, 11.5, 3.8, 2.5, fur}, {11.5, 10.8, 2.2, 1.9, fur}, {13.6, 11.6, 1.3, 0.9, fur}});
    Patch(c, {8, 13, 2.6, 0.8, belly});
    if (hurt) {
        Parts(c, {{9.8, 8.8, 1.4, 0.6, fur}});
    } else {
        Parts(c, {{10.3, 8.2, 1.2, 1.2, fur}});
        Dot(c, 10, 8, pink);
    }
    Dot(c, 15, 11, pink);
    Eye(c, 12, 10, hurt, true);
}

// An ant in three dark red segments, abdomen, thorax and head, on stepping
// legs, its antennae bent forward and waving with the frame; carrying, it
// holds two legs up to the load on its back.
template <bool carry>
void Ant(Canvas& c, int32_t frame, uint32_t)
{
    const Colour red{150, 52, 38}, shine{204, 100, 80};
    const double step = frame % 2;
    KeepFullMask(c);
    Stroke(c, 7, 11, 5 - step, 15, Outline);
    Stroke(c, 8, 11, 8 + step, 15, Outline);
    Stroke(c, 9, 11, 11 - step, 15, Outline);
    if (carry) Stroke(c, 8, 9, 7, 2, Outline), Stroke(c, 9, 9, 10, 2, Outline);
    Stroke(c, 12, 7, 13, 4, Outline);
    Stroke(c, 13, 4, 15, 3 + step, Outline);
    Parts(c, {{4, 10.5, 2.8, 2.4, red}});
    Parts(c, {{8.3, 10.5, 1.5, 1.3, red}});
    Parts(c, {{11.7, 9, 2, 1.9, red}});
    Dot(c, 3, 9, shine), Dot(c, 11, 8, shine);
    Eye(c, 12, 8, false);
    Stroke(c, 14, 10, 15, 10, Outline);
}

// The mole: velvet grey-brown fur, a pointed snout with a pink nose and
// broad pale digging claws, facing right like the others. On the surface it
// lives in a mound of earth heaped on the ground (the frame's bottom row),
// which it rises out of and sinks back into; underground it walks its
// tunnel on all fours. Its attack areas take their shape from these sprites,
// and the stand-ins covered the whole frame, so every one keeps the full
// mask.
constexpr Colour MoleFur{108, 90, 92}, MoleSheen{146, 128, 128}, MolePink{242, 150, 170}, MolePalm{236, 184, 176},
                 MoleNail{246, 238, 222}, MoleEarth{150, 102, 60}, MoleClod{110, 72, 42}, MoleCrumb{190, 142, 92};

// A mound of earth on the ground, its top `height` cells above the frame's
// bottom edge, with a pale crest and darker lumps; `roll` moves the lumps
// back as the earth turns over in front of a digging mole.
void MoleMound(Canvas& c, double height, double halfWidth, double roll = 0)
{
    Parts(c, {{8, 16, halfWidth, height, MoleEarth}});
    Patch(c, {7 - roll, 16.6 - height, halfWidth * 0.45, 0.8, MoleCrumb});
    Dot(c, 5 - roll, 15, MoleClod), Dot(c, 10 - roll, 16 - height * 0.5, MoleClod), Dot(c, 12 - roll, 15, MoleClod);
}

// A digging hand: a broad pink palm at (x, y) with two long pale nails
// reaching out to the right, each outlined so that it stands clear.
void MoleHand(Canvas& c, double x, double y)
{
    Parts(c, {{x, y, 1.2, 1.6, MolePalm}});
    for (double n : {-1.0, 1.0}) {
        Stroke(c, x + 1, y + n - 1, x + 3, y + n - 1, Outline), Stroke(c, x + 1, y + n + 1, x + 3, y + n + 1, Outline);
        Dot(c, x + 3, y + n, Outline);
    }
    for (double n : {-1.0, 1.0}) Stroke(c, x + 1, y + n, x + 2, y + n, MoleNail);
}

// Clods of earth thrown up; `t` (0 to 1) is how far along their arcs they
// are, flying up and back from the mole's front at `x`.
void MoleClods(Canvas& c, double x, double y, double t)
{
    for (int32_t k = 0; k < 3; ++k) {
        const double s = std::fmod(t + k / 3.0, 1.0);
        const double cx = x - s * (4 + k * 2), cy = y - s * (7 - k) + s * s * 6;
        Dot(c, cx, cy, k == 1 ? MoleCrumb : MoleClod);
    }
}

// The head's parts, its pointed snout ending at the cell (x, y), to be
// drawn with the body's so that they share one outline.
Part MoleSkull(double x, double y)
{
    return {x - 4.4, y - 0.6, 3, 2.6, MoleFur};
}
Part MoleSnout(double x, double y)
{
    return {x - 1.4, y + 0.5, 2.2, 1.1, MoleFur};
}

// The face on that head: the pink nose and a tiny eye; shut, the eye is a
// '>'.
void MoleFace(Canvas& c, double x, double y, bool hurt)
{
    Dot(c, x, y, MolePink), Dot(c, x - 1, y + 1, MolePink);
    if (hurt) {
        Eye(c, x - 5, y - 1.5, true);
    } else {
        Dot(c, x - 4, y - 1.5, Outline);
    }
}

// The mole sitting up, sunk `sink` cells into its mound (0: out to the
// waist), its hand raised `raise` cells; the mound `mound` cells high in
// front of it.
void MoleUp(Canvas& c, double sink, double raise, double mound)
{
    Parts(c, {{7, 10.5 + sink, 4.2, 4.6, MoleFur}, MoleSkull(15, 7 + sink), MoleSnout(15, 7 + sink)});
    Patch(c, {5, 8.5 + sink, 0.8, 1.8, MoleSheen});
    MoleFace(c, 15, 7 + sink, false);
    MoleHand(c, 11, 11 - raise + sink);
    MoleMound(c, mound, 7);
}

// Resting buried: a still mound; in the second frame, the one the game
// shows while it waits, the tip of its nose shows at the front.
void MoleBuried(Canvas& c, int32_t frame, uint32_t)
{
    KeepFullMask(c);
    MoleMound(c, 4.5, 6.5);
    if (frame == 1) {
        Parts(c, {{13.6, 14.4, 1.6, 0.9, MoleFur}});
        Dot(c, 15, 14, MolePink);
    }
}

// Digging along under the ground: the mound moves with its snout and one
// hand showing at the front, clods of earth flying up behind.
void MoleDig(Canvas& c, int32_t frame, uint32_t)
{
    const double t = (frame % 4) / 4.0, paddle = frame % 2;
    KeepFullMask(c);
    MoleClods(c, 6, 11, t);
    Parts(c, {MoleSkull(15, 12), MoleSnout(15, 12)});
    MoleFace(c, 15, 12, false);
    MoleMound(c, 4.5 - paddle * 0.5, 6, frame % 4);
    MoleHand(c, 11, 15 - paddle);
}

// Bursting out: from the mound, swelling, to the mole sitting up, earth
// flying; diving back in is five of those steps the other way round.
constexpr double MoleRise[6][2] = {{0, 4.5}, {0, 5.5}, {5.5, 4.5}, {3, 3.5}, {1, 3}, {0, 2.5}}; // sink, mound
void MoleEmerge(Canvas& c, int32_t step)
{
    KeepFullMask(c);
    const double sink = MoleRise[step][0], mound = MoleRise[step][1];
    if (step < 2) {
        if (step == 1) MoleClods(c, 9, 10, 0.3);
        MoleMound(c, mound, 6.5);
        return;
    }
    if (step < 5) MoleClods(c, 8, 9, step / 5.0);
    MoleUp(c, sink, step >= 3 ? 1 : 0, mound);
}

void MolePopOut(Canvas& c, int32_t frame, uint32_t)
{
    MoleEmerge(c, std::clamp(frame, 0, 5));
}

void MolePopIn(Canvas& c, int32_t frame, uint32_t)
{
    constexpr int32_t steps[5] = {5, 4, 2, 1, 0};
    MoleEmerge(c, steps[std::clamp(frame, 0, 4)]);
}

// Sitting up out of its mound, clawing at the air: the hand swings up and
// down, and the mole rises a little as it reaches the top.
void MoleIdle(Canvas& c, int32_t frame, uint32_t)
{
    constexpr double raises[4] = {0, 2, 4, 2};
    KeepFullMask(c);
    MoleUp(c, frame % 4 == 2 ? 0 : 0.5, raises[frame % 4], 2.5);
}

// Struck: the game lifts it out of the ground, so it is drawn whole on its
// pink feet, its mouth open and its eye shut.
void MoleHurt(Canvas& c, int32_t, uint32_t)
{
    KeepFullMask(c);
    Parts(c, {{4, 14.6, 1.2, 0.8, MolePalm}, {8.5, 14.6, 1.2, 0.8, MolePalm}});
    Parts(c, {{6.5, 10, 4.2, 4.4, MoleFur}, MoleSkull(15, 6), MoleSnout(15, 6)});
    Patch(c, {4.5, 8, 0.8, 1.8, MoleSheen});
    MoleFace(c, 15, 6, true);
    Dot(c, 12, 8, Outline);
    MoleHand(c, 11, 11);
}

// Underground, on all fours in its tunnel: a long body, the snout low and
// forward, the hands paddling under the chin and the hind feet stepping.
// Struck, it stops with its mouth open and its eye shut.
template <bool hurt>
void MoleTunnel(Canvas& c, int32_t frame, uint32_t)
{
    const double step = hurt ? 0 : frame % 2, bob = hurt ? 0 : (frame % 4 == 1 ? 0.5 : 0);
    KeepFullMask(c);
    Parts(c, {{1.5, 10.5, 1, 0.7, MoleFur}});
    Parts(c, {{4 - step, 14.6, 1.1, 0.7, MolePalm}});
    Parts(c, {{7, 10.8 + bob, 5.5, 3.4, MoleFur}, MoleSkull(15, 10 + bob), MoleSnout(15, 10 + bob)});
    Patch(c, {6, 8.4 + bob, 3.5, 0.7, MoleSheen});
    MoleFace(c, 15, 10 + bob, hurt);
    if (hurt) {
        Dot(c, 14, 12, Outline);
        MoleHand(c, 11, 13);
    } else {
        MoleHand(c, 11 + step, 14 - step * 0.5);
    }
}

// The hole a surface mole leaves where it burst out or was struck: a low
// crater of thrown-up earth on the ground (the frame's row 12, as the hole
// is drawn a little above its own point) round a dark burrow mouth, with a
// pale crest and clods about it. The stand-in covered the whole frame, so
// it keeps the full mask.
void MoleHole(Canvas& c, int32_t, uint32_t)
{
    const Colour mouth{40, 26, 22}, deep{20, 12, 10};
    KeepFullMask(c);
    Parts(c, {{8, 12.5, 7, 4.5, MoleEarth}});
    Patch(c, {8, 12.5, 4, 2.4, mouth});
    Patch(c, {8, 13.2, 2.6, 1.5, deep});
    Patch(c, {5, 8.9, 2.2, 0.6, MoleCrumb}), Patch(c, {11, 8.9, 2.2, 0.6, MoleCrumb});
    Dot(c, 2, 12, MoleClod), Dot(c, 13, 11, MoleClod), Dot(c, 8, 9, MoleClod);
    Dot(c, 1, 6, MoleClod), Dot(c, 14, 5, MoleCrumb);
}

// The race rooms' backdrop, which their decoration layer tiles behind the
// track, halved and dimmed by its tint: a garden trellis of pale laths
// crossing on the diagonals, a shadow under each lath, a knot where two
// cross and a small blossom in every diamond. Every edge meets the
// opposite one, so the tiles run on without a seam. Between the laths it
// is a thin wash, as the stand-in was, so the sky behind shows through.
void RaceBackdrop(Canvas& c, int32_t, uint32_t)
{
    const Colour ground{132, 140, 176, 96}, lath{206, 214, 240}, shadow{100, 106, 140}, knot{246, 246, 255},
        blossom{170, 178, 214};
    const int32_t n = c.W();
    c.Rect(0, 0, n - 1, c.H() - 1, ground);
    for (int32_t y = 0; y < c.H(); ++y)
        for (int32_t x = 0; x < n; ++x) {
            const int32_t rising = (x + y) % n, falling = (x - y + n) % n;
            if (rising == 0 || falling == 0) c.Set(x, y, lath);
            else if (rising == 1 || falling == n - 1) c.Set(x, y, shadow);
        }
    for (int32_t k : {0, n / 2}) {
        c.Rect(k, k, k, k, knot);
        const int32_t bx = (k + n / 2) % n, by = k;
        c.Set(bx, by, blossom), c.Set((bx + 1) % n, by, blossom), c.Set((bx + n - 1) % n, by, blossom);
        c.Set(bx, (by + 1) % n, blossom), c.Set(bx, (by + n - 1) % n, blossom);
    }
}

// The automatic dig's entrance, set into the ground's top tile and turned
// the way the dig goes (unturned, straight down): a dark shaft broken open
// through the grass, loose earth heaped at its two lips and two pale
// chevrons pointing down it, where a ground pound takes the player under.
// Its box and mask are what the dive and the blocks that can cover it test,
// and the stand-in covered the whole frame, so it keeps the full mask.
void DigHole(Canvas& c, int32_t, uint32_t)
{
    const Colour shaft{58, 38, 30}, deep{30, 20, 18}, arrow{232, 204, 126};
    KeepFullMask(c);
    Parts(c, {{8, 5, 6, 8, shaft}});
    Patch(c, {8, 6, 4, 6.5, deep});
    for (double lip : {1.5, 14.5}) {
        Parts(c, {{lip, 1.5, 2, 1.6, MoleEarth}});
        Dot(c, lip < 8 ? lip - 1 : lip, 0, MoleCrumb);
        Dot(c, lip < 8 ? lip + 1 : lip - 2, 3, MoleClod);
    }
    for (double top : {3.0, 7.0})
        for (double k : {0.0, 1.0, 2.0}) Dot(c, 5 + k, top + k, arrow), Dot(c, 10 - k, top + k, arrow);
}


// The small cage a boss room hangs in place of the usual one, on its 16
// grid: a ring, an iron dome with a light rim, bars down to a wooden base.
// It and its broken-open picture collide by the frame they replace, so both
// keep the wash.
constexpr Colour CageIron{96, 100, 116}, CageLight{150, 156, 172}, CageWood{120, 84, 52};

void CageSmallDome(Canvas& c)
{
    Parts(c, {{8, 1.5, 1.2, 1.1, CageLight}});
    Parts(c, {{8, 5.5, 6, 2.4, CageIron}});
    Patch(c, {7, 4.6, 3.5, 0.8, CageLight});
    Stroke(c, 2, 7, 13, 7, CageIron);
}

void CageSmallBase(Canvas& c)
{
    Parts(c, {{8, 14.2, 6.6, 1.1, CageWood}});
    Stroke(c, 3, 14, 12, 14, Shade(CageWood, 1.25));
}

void CageSmall(Canvas& c, int32_t, uint32_t)
{
    KeepFullMask(c);
    for (double x : {3.0, 5.5, 8.0, 10.5, 13.0}) Stroke(c, x, 8, x, 13, CageLight);
    CageSmallDome(c);
    CageSmallBase(c);
}

// Broken open: the outer bars stand, the middle ones are bent apart and the
// ring is gone from the dome.
void CageSmallOpen(Canvas& c, int32_t, uint32_t)
{
    KeepFullMask(c);
    for (double x : {3.0, 13.0}) Stroke(c, x, 8, x, 13, CageLight);
    Stroke(c, 6.5, 8, 5, 13, CageLight);
    Stroke(c, 9.5, 8, 11, 13, CageLight);
    Stroke(c, 8, 8, 8, 9.5, CageLight);
    Parts(c, {{8, 5.5, 6, 2.4, CageIron}});
    Patch(c, {7, 4.6, 3.5, 0.8, CageLight});
    Stroke(c, 2, 7, 5, 7, CageIron);
    Stroke(c, 11, 7, 13, 7, CageIron);
    CageSmallBase(c);
}

// Shrewy's flying kick, on the 16 grid: the shrew leaning into the air, its
// hind foot thrust out ahead and low, which is where the kick lands; the
// foot reaches out over the first frames and is held, with streaks behind.
// The kick's attack area is this sprite's mask, so it keeps the wash of the
// full frame it replaces.
void ShrewKick(Canvas& c, int32_t frame, uint32_t)
{
    const Colour fur{128, 104, 88}, belly{196, 176, 160}, nose{236, 140, 150}, streak{220, 214, 200};
    const double reach = std::min(frame, 2) / 2.0;
    KeepFullMask(c);
    Stroke(c, 3, 9, 0, 7, nose);
    Parts(c, {{4.5, 11, 1.3, 1, fur}});
    Parts(c, {{7, 8, 4.2, 3, fur}, {11, 5.5, 2.6, 2.2, fur}, {13.6, 6.2, 1.4, 0.9, fur}});
    Parts(c, {{10, 3.2, 0.9, 0.9, fur}});
    Parts(c, {{9.5 + 2 * reach, 11.5 + reach, 1.6, 1, fur}, {11.5 + 2.5 * reach, 12.8 + reach, 1.6, 1, fur}});
    Patch(c, {7, 9.3, 2.8, 1.2, belly});
    Dot(c, 15, 6, nose);
    Eye(c, 11, 5, false);
    if (frame >= 2) {
        for (double y : {4.0, 8.0, 12.0}) Stroke(c, 0, y + frame % 2, 1, y + frame % 2, streak);
    }
}

// Swumbo tunnelling: the swole player balled up and driving through the
// earth to the right, one thick fist out ahead breaking it, the loose earth
// around him and clods thrown back. It collides by the frame it replaces,
// so it keeps the wash.
void SwumboDig(Canvas& c, int32_t, uint32_t)
{
    const Colour body{214, 96, 44}, belly{252, 214, 160}, foot{120, 64, 30};
    KeepFullMask(c);
    Parts(c, {{2, 9, 1.6, 1.6, MoleEarth}, {3, 3.5, 1.2, 1.2, MoleEarth}, {2.5, 14, 1.4, 1.2, MoleEarth}});
    Parts(c, {{4.2, 11.5, 1.5, 1.2, foot}});
    Parts(c, {{7.5, 8, 4.8, 4.6, body}, {6.5, 3.2, 1.2, 1.2, body}});
    Patch(c, {7, 9.8, 2.6, 2, belly});
    Parts(c, {{12.5, 10, 2.6, 2.3, body}});
    Stroke(c, 12, 9, 13, 9, Shade(body, 1.2));
    Eye(c, 10, 6, false);
    Dot(c, 15, 7, MoleCrumb), Dot(c, 14, 13, MoleClod), Dot(c, 1, 6, MoleClod), Dot(c, 0, 12, MoleCrumb);
}
constexpr Shape Shapes[] = {{"block", Block},     {"player", Player}, {"puncher", Puncher}, {"puncher_up", PuncherUp}, {"swimmer", Swimmer}, {"swimmer_swole", SwimmerSwole},
                            {"onion", Onion},     {"crab", Crab}, {"gator", Gator}, {"gator_ball", GatorBall},
                            {"mask", Mask},       {"water_surface", WaterSurface}, {"particle", Particle}, {"panel", Panel}, {"picture", Picture}, {"logo", Logo}, {"glow", Glow}, {"slider_bar", SliderBar}, {"slider_knob", SliderKnob},
                            {"star", Star},       {"icon", Icon},     {"tiles", Tiles},     {"reactive_tiles", ReactiveTiles},     {"placeholder", Placeholder},
                            {"cannon", Cannon},
                            {"stopwatch", Stopwatch}, {"cartridge", Cartridge}, {"pointer", Pointer},
                            {"shard", Shard},     {"puff", Puff}, {"checkbox", CheckBox}, {"arrow", Arrow},
                            {"thumbs_none", Thumbs<0>}, {"thumbs_one", Thumbs<1>}, {"thumbs_two", Thumbs<2>},
                            {"television", Television}, {"padlock", Padlock},
                            {"plane", Plane}, {"plane_punch", PlanePunch},
                            {"bouncer", Bouncer}, {"bouncer_wedge", BouncerWedge}, {"wedge_mask", WedgeMask},
                            {"action_block", ActionBlock}, {"action_block_empty", ActionBlockEmpty},
                            {"chain_block", ChainBlock}, {"bumper", Bumper}, {"flip_segment", FlipSegment},
                            {"flip_tilted", FlipTilted}, {"portcullis", Portcullis},
                            {"door", Door}, {"manhole", Manhole}, {"exit_opening", ExitOpening}, {"reappear", Reappear},
                            {"breakable_block", BreakableBlock}, {"mega_block", MegaBlock}, {"swumbo_block", SwumboBlock},
                            {"onion_block", OnionBlock}, {"tnt", Tnt},
                            {"oneway_block", OnewayBlock}, {"falling_wall", FallingWall},
                            {"springboard", Springboard}, {"cloud", Cloud}, {"saw", Saw}, {"spikes", Spikes},
                            {"wrecking_ball", WreckingBall}, {"chain_link", ChainLink}, {"train", Train},
                            {"coop", Coop}, {"pigeon_general", PigeonGeneral}, {"egg_bomb", EggBomb},
                            {"cartridge_glint", CartridgeGlint}, {"cage", Cage}, {"cage_strip", CageStrip}, {"cage_open", CageOpen}, {"brimble", Brimble}, {"brimble_hurt", BrimbleHurt}, {"blaster", Blaster}, {"friend", Friend},
                            {"cage_piece", CagePiece}, {"onion_stack", OnionStack}, {"rail", Rail},
                            {"slime_pump", SlimePump},
                            {"geyser", Geyser}, {"drop", Drop},
                            {"bubble", Bubble}, {"blower", Blower}, {"coconut", Coconut},
                            {"path_segment", PathSegment}, {"trashbag", Trashbag},
                            {"shrew", Shrew}, {"boulder", Boulder},
                            {"fishpig", Fishpig}, {"fishpig_hurt", FishpigHurt}, {"crate", Crate},
                            {"crate_marker", CrateMarker},
                            {"spectator", Spectator}, {"spectator_dead", SpectatorDead}, {"podium", Podium}, {"trophy", Trophy},
                            {"race_start_post", RaceStartPost}, {"race_tape", RaceTape}, {"race_gate_post", RaceGatePost},
                            {"race_finish_banner", RaceFinishBanner}, {"race_confetti", RaceConfetti}, {"race_loss", RaceLoss},
                            {"bunny", Bunny<false>}, {"bunny_hurt", Bunny<true>}, {"frog", Frog<false>}, {"frog_hurt", Frog<true>},
                            {"snake", Snake<false>}, {"snake_hurt", Snake<true>}, {"penguin", Penguin<false>}, {"penguin_hurt", Penguin<true>},
                            {"roach", Roach<false>}, {"roach_hurt", Roach<true>}, {"roach_ball", RoachBall},
                            {"squirrel", Squirrel<false>}, {"squirrel_hurt", Squirrel<true>}, {"squirrel_run", SquirrelRun},
                            {"swordfish", Swordfish<FishPose::Swim>}, {"swordfish_windup", Swordfish<FishPose::WindUp>},
                            {"swordfish_hurt", Swordfish<FishPose::Hurt>}, {"rat", Rat<false>}, {"rat_hurt", Rat<true>},
                            {"ant", Ant<false>}, {"ant_carry", Ant<true>},
                            {"mole_buried", MoleBuried}, {"mole_dig", MoleDig}, {"mole_popout", MolePopOut}, {"mole_popin", MolePopIn},
                            {"mole_idle", MoleIdle}, {"mole_hurt", MoleHurt}, {"mole_tunnel", MoleTunnel<false>},
                            {"mole_tunnel_hurt", MoleTunnel<true>}, {"dig_hole", DigHole},
                            {"cage_small", CageSmall}, {"cage_small_open", CageSmallOpen}, {"shrew_kick", ShrewKick}, {"swumbo_dig", SwumboDig},
                            {"race_backdrop", RaceBackdrop}, {"mole_hole", MoleHole}};

} // namespace

const char* SpriteArt_LogoLetter(char c)
{
    switch (c) {
    case 'A': return ".###.#...##...#######...##...##...#";
    case 'E': return "######....#....####.#....#....#####";
    case 'H': return "#...##...##...#######...##...##...#";
    case 'L': return "#....#....#....#....#....#....#####";
    case 'N': return "#...###..###..##.#.##..###..###...#";
    case 'O': return ".###.#...##...##...##...##...#.###.";
    case 'P': return "####.#...##...#####.#....#....#....";
    case 'R': return "####.#...##...#####.#.#..#..#.#...#";
    case 'T': return "#####..#....#....#....#....#....#..";
    default: return "...................................";
    }
}

bool SpriteArt_Draw(const SpriteRecipe& recipe, std::vector<uint8_t>* rgba, int32_t* stripWidth)
{
    if (recipe.shape == "glyph") {
        if (recipe.frames != 1) return false;
        *stripWidth = recipe.width;
        return GlyphArt_Draw(recipe.glyph, recipe.width, recipe.height, rgba);
    }
    const Shape* shape = nullptr;
    for (const Shape& s : Shapes) shape = recipe.shape == s.name ? &s : shape;
    if (shape == nullptr || recipe.width < 1 || recipe.height < 1 || recipe.frames < 1) return false;
    *stripWidth = recipe.width * recipe.frames;
    rgba->assign(static_cast<size_t>(*stripWidth) * recipe.height * 4, 0);
    const uint32_t seed = NameHash(recipe.name);
    for (int32_t f = 0; f < recipe.frames; ++f) {
        Canvas canvas(*rgba, *stripWidth, f * recipe.width, recipe.width, recipe.height);
        shape->draw(canvas, f, seed);
        GlyphArt_Letter(recipe.label, *stripWidth, f * recipe.width, recipe.width, recipe.height, rgba);
    }
    return true;
}
