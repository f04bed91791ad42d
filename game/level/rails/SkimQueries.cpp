// The skim decisions of the torv water script: which surface a water body
// offers for skimming, how deep a point lies under a piece's line, whether
// an actor comes at a surface from above or near it, the hand-over from one
// skimmed surface onto another the path has just entered, and the exit
// point remembered when a rider leaves a piece.

#include "game/level/rails/SkimNames.h"

namespace game {

namespace level::rails::skim_queries {

// An entry may land this far past a surface's ends and this far from its
// line and still count as near it.
constexpr double kNearEnds = 12, kNearLine = 16;
// A crossing: the old contact point may already lie this far under the
// other surface's line; its projection may land this far past its ends;
// the two lines must meet at a cosine of at least this.
constexpr double kCrossAbove = 0.5, kCrossEnds = 2, kCrossFollow = 0.3;

// The signed depth of (qx, qy) under the piece's tangent line at its
// nearest point, positive on the water side; the piece's cursor stays
// there.
Value Depth(const Value& piece, const Value& qx, const Value& qy)
{
    piece[project](qx, qy);
    const Value a = piece[pa];
    return (qx - piece[px]) * dsin(a) + (qy - piece[py]) * dcos(a);
}

} // namespace level::rails::skim_queries

// skim_can(water): the surface to skim for that water, or noone.
kit::Value Script_skim_can(kit::Args args)
{
    using namespace level::rails;
    Value water = args[0];
    line(1);
    if (Value(is_swole).Truth()) return noone;
    line(2);
    if (!Exists(water) || water[object_index] != Value(obj_water_torv)) return noone;
    line(3);
    // A segment of a joined body is skimmed as its owner, one step up only.
    if (variable_instance_exists(water, "wd_owner"_s).Truth() && Exists(water[wd_owner])) water = water[wd_owner];
    line(4);
    return Value(water[skim_top]).Truth() ? water : Value(noone);
}

// skim_depth(piece, x, y): how far the point lies under the piece's line.
kit::Value Script_skim_depth(kit::Args args)
{
    kit::line(1);
    return level::rails::skim_queries::Depth(args[0], args[1], args[2]);
}

// skim_from_top(surface, x, y, margin): the actor's speed points into the
// surface or along it, and the point lies no deeper than margin less the
// surface's skim_in.
kit::Value Script_skim_from_top(kit::Args args)
{
    using namespace level::rails;
    const Value surface = args[0], margin = args[3];
    line(1);
    const Value d = skim_queries::Depth(surface, args[1], args[2]);
    line(2);
    const Value a = surface[pa];
    if (!(Value(hspd) * dsin(a) + Value(vspd) * dcos(a) >= 0)) return false;
    return d <= margin - Value(surface[skim_in]);
}

// skim_near(surface, x, y): the point lies close to the surface, its
// projection on it or a little beyond an end.
kit::Value Script_skim_near(kit::Args args)
{
    using namespace level::rails;
    using namespace level::rails::skim_queries;
    const Value surface = args[0];
    line(1);
    surface[project](args[1], args[2]);
    line(2);
    const Value t = surface[pt];
    return t >= -kNearEnds && t <= surface[len] + kNearEnds && Value(surface[pd]) <= kNearLine;
}

// skim_cross(piece, t_before): the skimmable surface whose line the
// rider's contact point has just passed under this step, crossed at no
// steep angle, now ridden; noone when there is none.
kit::Value Script_skim_cross(kit::Args args)
{
    using namespace level::rails;
    using namespace level::rails::skim_queries;
    const Value piece = args[0], t_before = args[1];
    line(1);
    piece[at](t_before);
    const Value x0 = piece[px], y0 = piece[py];
    line(2);
    piece[at](rail_t);
    const Value x1 = piece[px], y1 = piece[py];
    line(3);
    const Value dir = rail_dir;
    const Value vx = lengthdir_x(dir, piece[pa]), vy = lengthdir_y(dir, piece[pa]);
    line(4);
    Value target = noone, new_dir = 1;
    // The first surface in the engine's order that qualifies ends the visit.
    with(obj_water_torv, [&]() -> bool {
        const Value s = id;
        if (s == piece || !Value(skim_top).Truth()) return true;
        if (Depth(s, x0, y0) > kCrossAbove) return true;
        if (Depth(s, x1, y1) <= 0) return true;
        if (Value(pt) < -kCrossEnds || Value(pt) > Value(len) + kCrossEnds) return true;
        const Value dot = lengthdir_x(1, pa) * vx + lengthdir_y(1, pa) * vy;
        if (abs(dot) < kCrossFollow) return true;
        target = s;
        new_dir = dot >= 0 ? 1 : -1;
        return false;
    });
    line(5);
    if (target == Value(noone)) return noone;
    line(6);
    target[skim_from](piece);
    target[project](x1, y1);
    rail_prev = piece;
    torv_rail = target;
    rail_dir = new_dir;
    rail_t = clamp(target[pt], 0, target[len]);
    target[at](rail_t);
    x = RideX(target);
    y = RideY(target);
    return target;
}

// skim_left(piece): a rider leaving a piece remembers where, so that a
// fall into water near there can turn into a skim.
kit::Value Script_skim_left(kit::Args args)
{
    using namespace level::rails;
    const Value piece = args[0];
    line(1);
    skim_ok = true;
    line(2);
    if (piece[object_index] == Value(obj_water_torv)) {
        piece[project](x, Value(y) + kRideOffset);
    } else {
        line(3);
        skim_rail = piece;
        piece[at](Value(rail_dir) > 0 ? Value(piece[len]) : Value(0));
    }
    line(4);
    skim_ex = piece[px];
    skim_ey = piece[py];
    return Value();
}

} // namespace game
