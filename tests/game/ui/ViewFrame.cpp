/*
 * Reads drawn pixels back from surfaces as RGBA bytes and measures them. One path copies the
 * application surface together with the rectangle of view 0's camera, and the counting methods map
 * a room box onto that copy through one shared pixel walk. The other draws a text or a sprite
 * alone on a cleared temporary surface, reads it and frees it, so that alpha tells what was drawn.
 * Colours gathered the second way can then be looked for in a frame from the first.
 */
#include "tests/game/ui/ViewFrame.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

#include "gen/CodeUnits.h"
#include "tests/game/support/SurfaceBytes.h"

namespace ui_frame {

namespace {

using namespace kit;

Var draw{"draw"};
GlobalVar application_surface{"application_surface"};
Builtin surface_create{"surface_create"}, surface_free{"surface_free"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, surface_get_width{"surface_get_width"},
    surface_get_height{"surface_get_height"}, draw_clear_alpha{"draw_clear_alpha"}, draw_sprite{"draw_sprite"},
    view_get_camera{"view_get_camera"}, camera_get_view_x{"camera_get_view_x"},
    camera_get_view_y{"camera_get_view_y"}, camera_get_view_width{"camera_get_view_width"},
    camera_get_view_height{"camera_get_view_height"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, sprite_get_xoffset{"sprite_get_xoffset"},
    sprite_get_yoffset{"sprite_get_yoffset"};

// Red goes in the high byte, unlike the game's own colour integers, so these keys compare only
// with each other.
uint32_t Packed(const std::string& rgba, size_t at)
{
    return (uint32_t{static_cast<uint8_t>(rgba[at])} << 16) | (uint32_t{static_cast<uint8_t>(rgba[at + 1])} << 8) |
           static_cast<uint8_t>(rgba[at + 2]);
}

// Visits the surface pixels that show the room box.
template <class Visit>
void EachPixel(const Frame& f, const Box& b, const Visit& visit)
{
    // The across scale serves both axes. With the view's left at 100 and a scale of 2, a box from
    // 110 to 119 covers columns 20 to 39: the + 1 takes in the whole last room pixel. A box
    // outside the view leaves an empty range and visits nothing.
    const double s = f.Scale();
    const int x0 = std::max(0, static_cast<int>((b.left - f.view.left) * s));
    const int x1 = std::min(f.width, static_cast<int>((b.right + 1 - f.view.left) * s));
    const int y0 = std::max(0, static_cast<int>((b.top - f.view.top) * s));
    const int y1 = std::min(f.height, static_cast<int>((b.bottom + 1 - f.view.top) * s));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) visit((static_cast<size_t>(y) * f.width + x) * 4);
    }
}

} // namespace

bool Overlap(const Box& a, const Box& b)
{
    // Strict comparisons: boxes that only share an edge, such as 0 to 10 and 10 to 20, do not
    // overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const Box& b)
{
    std::ostringstream out;
    out << b.what << " (" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
    return out.str();
}

Rgb FromGameColour(double colour)
{
    // 16711680 is 0xFF0000, which gives r 0, g 0, b 255.
    const auto c = static_cast<uint32_t>(colour);
    return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF), static_cast<uint8_t>((c >> 16) & 0xFF)};
}

bool Frame::Contains(const Box& b) const
{
    return b.left >= view.left && b.right <= view.right && b.top >= view.top && b.bottom <= view.bottom;
}

int Frame::Count(const Box& b, Rgb c, int tolerance) const
{
    int n = 0;
    EachPixel(*this, b, [&](size_t at) {
        const auto near = [&](int have, int want) { return std::abs(have - want) <= tolerance; };
        if (near(static_cast<uint8_t>(rgba[at]), c.r) && near(static_cast<uint8_t>(rgba[at + 1]), c.g) &&
            near(static_cast<uint8_t>(rgba[at + 2]), c.b)) {
            ++n;
        }
    });
    return n;
}

Frame ReadFrame()
{
    Frame f;
    const Value app = application_surface;
    f.rgba = game_test::SurfaceBytes(app);
    f.width = surface_get_width(app).Int();
    f.height = surface_get_height(app).Int();
    const Value camera = view_get_camera(0);
    f.view.left = camera_get_view_x(camera).Real();
    f.view.top = camera_get_view_y(camera).Real();
    // Left plus the full width, with no pixel taken off, because Scale() divides by right - left.
    f.view.right = f.view.left + camera_get_view_width(camera).Real();
    f.view.bottom = f.view.top + camera_get_view_height(camera).Real();
    f.view.what = "the view";
    return f;
}

Ink TextInk(const Value& markup, double x, double y, const std::string& what)
{
    // The text is drawn about the surface's centre, so whichever way its tags align it there are
    // 256 px to each side and 64 px above and below; ink beyond that is cut off.
    constexpr int kW = 512, kH = 128, kAtX = kW / 2, kAtY = kH / 2;
    const Value s = surface_create(kW, kH);
    surface_set_target(s);
    draw_clear_alpha(0, 0);
    game::dozadovi(markup)[draw](kAtX, kAtY);
    surface_reset_target();
    const std::string rgba = game_test::SurfaceBytes(s);
    surface_free(s);
    Ink ink;
    int left = kW, top = kH, right = -1, bottom = -1;
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
        const auto v = [&](size_t i) { return static_cast<uint8_t>(rgba[at + i]); };
        if (v(3) == 0) continue;
        // Byte 2056 is pixel 514, which is column 2 of row 1.
        const int px = static_cast<int>(at / 4 % kW), py = static_cast<int>(at / 4 / kW);
        left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
        if (v(3) > 200 && v(0) > 200 && v(1) > 200 && v(2) > 200) ++ink.pixels;
    }
    // Moves the ink from the surface's centre to (x, y); right and bottom are one past the last
    // inked pixel. If nothing was drawn the starting values remain and the box is inverted, from x
    // + 256 to x - 256.
    ink.box = {x + left - kAtX, y + top - kAtY, x + right + 1 - kAtX, y + bottom + 1 - kAtY, what};
    return ink;
}

int Drawn::Alpha(int32_t x, int32_t y) const
{
    // Points off the surface read as clear, so a caller may probe past its edges.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return static_cast<uint8_t>(rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]);
}

Drawn DrawAlone(const Value& sprite, const Value& subimage, int32_t margin)
{
    Drawn d;
    d.w = sprite_get_width(sprite).Int() + 2 * margin;
    d.h = sprite_get_height(sprite).Int() + 2 * margin;
    // A sprite 16 wide with its origin at 8 and a margin of 2 gets a surface 20 wide and is drawn
    // at 10, so its left edge falls at 2.
    d.ox = sprite_get_xoffset(sprite).Int() + margin;
    d.oy = sprite_get_yoffset(sprite).Int() + margin;
    const Value s = surface_create(d.w, d.h);
    surface_set_target(s);
    draw_clear_alpha(0, 0);
    draw_sprite(sprite, subimage, d.ox, d.oy);
    surface_reset_target();
    d.rgba = game_test::SurfaceBytes(s);
    surface_free(s);
    return d;
}

SpriteColours ColoursOf(const Value& sprite, const Value& subimage)
{
    SpriteColours out;
    out.rgba = DrawAlone(sprite, subimage).rgba;
    for (size_t at = 0; at + 3 < out.rgba.size(); at += 4) {
        // The same threshold as in In(), so the count covers just the pixels whose colours are
        // searched for.
        if (static_cast<uint8_t>(out.rgba[at + 3]) >= 250) ++out.opaque;
    }
    return out;
}

int SpriteColours::In(const Frame& frame, const Box& b) const
{
    std::set<uint32_t> colours;
    for (size_t at = 0; at + 3 < rgba.size(); at += 4) {
        if (static_cast<uint8_t>(rgba[at + 3]) >= 250) colours.insert(Packed(rgba, at));
    }
    int n = 0;
    // Colours must match exactly, so blended pixels count only if the mix is itself one of the
    // sprite's colours.
    EachPixel(frame, b, [&](size_t at) { n += colours.count(Packed(frame.rgba, at)) != 0 ? 1 : 0; });
    return n;
}

} // namespace ui_frame
