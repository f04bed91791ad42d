#pragma once
// What the player sees of a menu: the last frame the view drew, read back
// from the application surface, with the room rectangle it shows; and the
// box a menu text takes as the game lays it out (its text element's width
// and height placed by the markup's alignment tags). All of it is game code:
// run it with a scope (a test's OnManager).

#include <cstdint>
#include <string>

#include "game/kit/Kit.h"

namespace ui_frame {

// A rectangle in room pixels, edges included.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    std::string what;
};

bool Overlap(const Box& a, const Box& b);
std::string Describe(const Box& b);

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
// The game's colour integers are blue-green-red.
Rgb FromGameColour(double colour);

struct Frame {
    std::string rgba; // the application surface, RGBA rows from the top
    int32_t width = 0, height = 0;
    Box view; // the room rectangle view 0 shows

    bool Contains(const Box& b) const;
    // The pixels inside the room box whose colour lies within tolerance of
    // c in every channel.
    int Count(const Box& b, Rgb c, int tolerance = 40) const;
    // Surface pixels per room pixel, across.
    double Scale() const { return width / (view.right - view.left); }
};

// The last frame of view 0.
Frame ReadFrame();

// A menu text drawn at (x, y) as the game draws it (its alignment tags
// place it about that point): the box its letters cover, found by drawing
// it alone in white, and how many of its pixels came out near white, at
// scale 1.
struct Ink {
    Box box;
    int pixels = 0;
};
Ink TextInk(const kit::Value& markup, double x, double y, const std::string& what);

// A sprite frame drawn alone at its origin, margin pixels in from the
// surface's corner: RGBA rows of (sprite width + 2 margin) pixels, and where
// the origin fell.
struct Drawn {
    std::string rgba;
    int32_t w = 0, h = 0, ox = 0, oy = 0;
    int Alpha(int32_t x, int32_t y) const;
};
Drawn DrawAlone(const kit::Value& sprite, const kit::Value& subimage, int32_t margin = 0);

// A sprite frame drawn alone: its opaque pixels' colours, and their count.
struct SpriteColours {
    std::string rgba;
    int opaque = 0;
    // The pixels in the frame's box that carry one of the sprite's colours.
    int In(const Frame& frame, const Box& b) const;
};
SpriteColours ColoursOf(const kit::Value& sprite, const kit::Value& subimage);

} // namespace ui_frame
