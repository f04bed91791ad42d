#pragma once
// oneway_displace for a mover whose collision queries of this call stay
// inside a known rectangle: platforms wholly outside it are left in place,
// since parked or not they meet none of the queries. Runs with the mover as
// self; OneWayReturn (oneway_return) undoes it as it undoes oneway_displace.

namespace game::core {

struct OneWayReach {
    double left, top, right, bottom;
};

// Null: every platform that must not hold the mover is parked.
void OneWayDisplace(const OneWayReach* reach);

// oneway_return's work: the platforms the last displace parked put back.
// Nothing in it can fail, so a mover that parks through OneWayDisplace
// calls it without the script's call (most moves park none).
void OneWayReturn();

} // namespace game::core
