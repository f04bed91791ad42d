// The wrecking ball's collision response: its own outward search frees it
// from a solid, and its reflections are damped and die out below a small
// speed, so a swinging ball settles instead of jittering.

#include "game/core/MovementNames.h"
#include "game/core/OneWayPlatforms.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::wrecking_ball {

namespace {

using namespace kit;
using namespace core::movement;

Var _dirs{"_dirs"}, pushed{"pushed"};

constexpr int32_t kSearchDistance = 32, kDirections = 8;
constexpr double kLeastPush = 0.5, kRestSpeed = 0.3, kRolling = 0.97;

// Advances along an axis towards speed, at most |speed| pixels, stopping
// next to the targets.
void Advance(const Var& axis, const Value& speed, const Value& targets, bool horizontal)
{
    const Value s = sign(speed);
    const Value reach = abs(speed);
    for (Value n = 0; n < reach; ++n) {
        const bool blocked = horizontal ? place_meeting(Value(x) + s, y, targets).Truth()
                                        : place_meeting(x, Value(y) + s, targets).Truth();
        if (blocked) break;
        axis += s;
    }
}

void Settle(const Var& speed)
{
    if (abs(speed) < Value(kRestSpeed)) speed = 0;
}

} // namespace

} // namespace core::wrecking_ball

// qvl_Script_collide_wreckingball(bounce_factor, wall_targets, floor_targets, floor_factor)
kit::Value Script_collide_wreckingball(kit::Args args)
{
    using namespace core::wrecking_ball;
    const Value bounce = args[0], wallTargets = args[1], floorTargets = args[2];
    const Value floorFactor = args.opt(3, bounce);
    line(1);
    const Value s = statics([](const Value& s) { s[_dirs] = ConstArray(90, 0, 180, 270, 45, 135, 315, 225); });
    bool collideX = false, collideY = false, wasPushed = false;
    if (place_meeting(x, y, wallTargets)) {
        const Value dirs = s[_dirs];
        for (int32_t d = 1; d <= kSearchDistance && !wasPushed; ++d) {
            for (int32_t i = 0; i < kDirections; ++i) {
                const Value angle = dirs[i];
                const Value dx = lengthdir_x(d, angle), dy = lengthdir_y(d, angle);
                if (place_meeting(Value(x) + dx, Value(y) + dy, wallTargets)) continue;
                x += dx;
                y += dy;
                if (abs(dx) > Value(kLeastPush) && Value(hspd) * dx < Value(0)) hspd = -Value(hspd) * bounce;
                if (abs(dy) > Value(kLeastPush) && Value(vspd) * dy < Value(0)) vspd = -Value(vspd) * bounce;
                wasPushed = true;
                break;
            }
        }
    }
    line(2);
    if (place_meeting(Value(x) + hspd, y, wallTargets)) {
        Advance(x, hspd, wallTargets, true);
        hspd = -Value(hspd) * bounce;
        Settle(hspd);
        collideX = true;
    } else {
        x += hspd;
    }
    line(3);
    game::oneway_displace();
    // The platforms go back however the move ends.
    try_finally(
        [&] {
            line(4);
            if (place_meeting(x, Value(y) + vspd, floorTargets)) {
                const Value fall = sign(vspd);
                Advance(y, vspd, floorTargets, false);
                if (fall > Value(0)) {
                    hspd = Value(hspd) * Value(kRolling);
                    vspd = -Value(vspd) * floorFactor;
                } else {
                    vspd = -Value(vspd) * bounce;
                }
                Settle(vspd);
                collideY = true;
            } else {
                y += vspd;
            }
        },
        [&] {
            line(5);
            core::OneWayReturn();
        });
    line(6);
    return Struct({{collide_x, collideX}, {collide_y, collideY}, {pushed, wasPushed}});
}

} // namespace game
