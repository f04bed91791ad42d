// The arc piece behind every arc rail and every skimmable water surface: a
// circular arc or a straight segment parametrised by arc length from its
// start, evaluated at a position, and projected onto from a point (picking
// the turn of an over-wound arc), with the extents of one lap for the view
// tests. Also the seam the grind sounds pass through.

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

namespace piece {

// Where a piece starts and which way it heads there: an arc rail starts at
// its position (a mirrored straight one at an offset from it) along its
// image_angle; a skimmable water surface starts on its skim line.
struct Origin {
    Value sx, sy, offx, offy, heading;
};

Origin RailOrigin()
{
    return {x, y, off_x, off_y, image_angle};
}

Origin SkimOrigin()
{
    return {skim_sx, skim_sy, 0, 0, skim_a0};
}

void At(const Origin& o, const Value& d)
{
    const double h0 = Radians(o.heading);
    const Value t = clamp(d, 0, len);
    const Value k = arc_k;
    if (k != 0) {
        const double kr = k.Real(), h = kr * t.Real() + h0;
        px = o.sx + (std::sin(h) - std::sin(h0)) / kr;
        py = o.sy + (std::cos(h) - std::cos(h0)) / kr;
        pa = h * 180 / kPi;
    } else {
        px = o.sx + o.offx + std::cos(h0) * t.Real();
        py = o.sy + o.offy - std::sin(h0) * t.Real();
        pa = o.heading;
    }
    if (d != t) {
        // Past an end the piece runs on straight along the end's heading.
        px += lengthdir_x(d - t, pa);
        py += lengthdir_y(d - t, pa);
    }
}

void Project(const Origin& o, const Value& qx, const Value& qy, const Value& near)
{
    const double h0 = Radians(o.heading);
    const Value k = arc_k;
    if (k != 0) {
        const double kr = k.Real();
        const double cx = o.sx.Real() - std::sin(h0) / kr, cy = o.sy.Real() - std::cos(h0) / kr;
        double a = std::atan2((qx.Real() - cx) * kr, (qy.Real() - cy) * kr) - h0;
        const double g = (near.IsUndefined() ? 0 : near.Real()) * kr;
        while (Value(a - g) > Value(kPi)) a -= 2 * kPi;
        while (Value(a - g) < Value(-kPi)) a += 2 * kPi;
        pt = a / kr;
    } else {
        pt = ((qx - o.sx) - o.offx) * std::cos(h0) - ((qy - o.sy) - o.offy) * std::sin(h0);
    }
    At(o, clamp(pt, 0, len));
    pd = point_distance(qx, qy, px, py);
}

void Touch(const Origin& o, const Value& qx, const Value& qy)
{
    Project(o, qx, qy, 0);
    if (Value(arc_k) != 0 && (Value(pt) < -kTouchSlack || Value(pt) > Value(len) + kTouchSlack)) {
        Project(o, qx, qy, len);
    }
}

} // namespace piece

void PieceAt(const Value& d)
{
    At(RailOrigin(), d);
}

void PieceProject(const Value& qx, const Value& qy, const Value& near)
{
    Project(RailOrigin(), qx, qy, near);
}

void PieceTouch(const Value& qx, const Value& qy)
{
    Touch(RailOrigin(), qx, qy);
}

void SkimAt(const Value& d)
{
    At(SkimOrigin(), d);
}

void SkimProject(const Value& qx, const Value& qy, const Value& near)
{
    Project(SkimOrigin(), qx, qy, near);
}

void SkimTouch(const Value& qx, const Value& qy)
{
    Touch(SkimOrigin(), qx, qy);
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

void GrindPlayGain(const Value& sound, const Value& loop, const Value& gain)
{
    if (soundSink != nullptr) {
        soundSink->PlayGain(sound, loop, gain);
        return;
    }
    PlatterPlay(sound, loop, gain);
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
