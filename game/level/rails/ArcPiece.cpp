// The arc piece behind every arc rail: a circular arc or a straight segment
// parametrised by arc length from its start, evaluated at a position, and
// projected onto from a point (picking the turn of an over-wound arc), with
// the extents of one lap for the view tests. Also the seam the grind sounds
// pass through.

#include <cmath>
#include <numbers>

#include "game/level/rails/RailNames.h"

namespace game::level::rails {

namespace piece {

constexpr double kPi = std::numbers::pi;
// The extents are sampled this far apart along one lap, and grown by this
// margin.
constexpr double kExtentStep = 8, kExtentMargin = 12;
// How far past either end a first projection may land before touch tries
// the turn of the far end.
constexpr double kTouchSlack = 2;

double Radians(const Value& degrees)
{
    return degrees.Real() * kPi / 180;
}

GrindSoundSink* soundSink = nullptr;

} // namespace piece

using namespace piece;

void PieceAt(const Value& d)
{
    const double h0 = Radians(image_angle);
    const Value t = clamp(d, 0, len);
    const Value k = arc_k;
    if (k != 0) {
        const double kr = k.Real(), h = kr * t.Real() + h0;
        px = Value(x) + (std::sin(h) - std::sin(h0)) / kr;
        py = Value(y) + (std::cos(h) - std::cos(h0)) / kr;
        pa = h * 180 / kPi;
    } else {
        px = Value(x) + off_x + std::cos(h0) * t.Real();
        py = Value(y) + off_y - std::sin(h0) * t.Real();
        pa = image_angle;
    }
    if (d != t) {
        // Past an end the piece runs on straight along the end's heading.
        px += lengthdir_x(d - t, pa);
        py += lengthdir_y(d - t, pa);
    }
}

void PieceProject(const Value& qx, const Value& qy, const Value& near)
{
    const double h0 = Radians(image_angle);
    const Value k = arc_k;
    if (k != 0) {
        const double kr = k.Real();
        const double cx = Value(x).Real() - std::sin(h0) / kr, cy = Value(y).Real() - std::cos(h0) / kr;
        double a = std::atan2((qx.Real() - cx) * kr, (qy.Real() - cy) * kr) - h0;
        const double g = (near.IsUndefined() ? 0 : near.Real()) * kr;
        while (Value(a - g) > Value(kPi)) a -= 2 * kPi;
        while (Value(a - g) < Value(-kPi)) a += 2 * kPi;
        pt = a / kr;
    } else {
        pt = ((qx - x) - off_x) * std::cos(h0) - ((qy - y) - off_y) * std::sin(h0);
    }
    PieceAt(clamp(pt, 0, len));
    pd = point_distance(qx, qy, px, py);
}

void PieceTouch(const Value& qx, const Value& qy)
{
    PieceProject(qx, qy, 0);
    if (Value(arc_k) != 0 && (Value(pt) < -kTouchSlack || Value(pt) > Value(len) + kTouchSlack)) {
        PieceProject(qx, qy, len);
    }
}

void PieceExtents()
{
    ex0 = 0;
    ey0 = 0;
    ex1 = 0;
    ey1 = 0;
    const double one_lap = Value(lap).Real();
    for (double s = 0; s < one_lap + kExtentStep; s += kExtentStep) {
        PieceAt(std::min(s, one_lap));
        const Value dx = Value(px) - x, dy = Value(py) - y;
        ex0 = min(ex0, dx);
        ey0 = min(ey0, dy);
        ex1 = max(ex1, dx);
        ey1 = max(ey1, dy);
    }
    ex0 -= kExtentMargin;
    ey0 -= kExtentMargin;
    ex1 += kExtentMargin;
    ey1 += kExtentMargin;
}

bool IsLoop(const Value& piece)
{
    return abs(piece[sweep]) >= 360;
}

Value RideX(const Value& piece)
{
    return piece[px] + lengthdir_x(kRideOffset, piece[pa] + 90);
}

Value RideY(const Value& piece)
{
    return piece[py] + lengthdir_y(kRideOffset, piece[pa] + 90);
}

GrindSoundSink*& GrindSounds()
{
    return soundSink;
}

void GrindPlay(const Value& sound)
{
    if (soundSink != nullptr) {
        soundSink->Play(sound);
        return;
    }
    PlatterPlay(sound);
}

void GrindStop(const Value& sound)
{
    if (soundSink != nullptr) {
        soundSink->Stop(sound);
        return;
    }
    PlatterStop(sound);
}

bool GrindIsPlaying(const Value& sound)
{
    if (soundSink != nullptr) return soundSink->IsPlaying(sound);
    return PlatterIsPlaying(sound).Truth();
}

} // namespace game::level::rails
