// The flight of a defeated or knocked-away enemy for one step: pushed out of
// solids, bounced off walls and floors, each bounce with its sound, a
// quarter-turn snap of the drawn angle, a little recovery and a squash.

#include "game/core/MovementNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::enemy_death_flight {

namespace {

using namespace kit;
using namespace core::movement;

Var super_dead{"super_dead"}, iangle{"iangle"}, gummy_hurt_scale{"gummy_hurt_scale"}, RegenHit{"RegenHit"},
    AddGummy{"AddGummy"};

constexpr double kWallDivisor = 1.5, kFloorDivisor = 1.1, kRegain = 3, kSquashSteps = 3;
// The push-out has no end of its own but a place free of both kinds of
// solid, which inside a large solid may lie far away; past this many passes
// the enemy stays where the last pass left it.
constexpr int32_t kPushOutPasses = 1024;

// Steps axis by one pixel towards speed while the next pixel is free of
// targets. The first blocked pixel lies within ceil(|speed|) steps of a
// blocker at least a pixel wide; the bound keeps a thinner one from walking
// the enemy away.
void WalkToContact(const Var& axis, const Var& speed, const Value& targets, bool horizontal)
{
    const Value step = sign(speed);
    const int64_t bound = static_cast<int64_t>(ceil(abs(speed)).Real()) + 1;
    for (int64_t n = 0; n < bound; ++n) {
        const bool blocked = horizontal ? place_meeting(Value(x) + step, y, targets).Truth()
                                        : place_meeting(x, Value(y) + step, targets).Truth();
        if (blocked) break;
        axis += step;
    }
}

} // namespace

} // namespace core::enemy_death_flight

kit::Value Script_collide_enemy_death(kit::Args)
{
    using namespace core::enemy_death_flight;
    line(1);
    bool collideX = false, collideY = false;
    auto result = [&] { return Struct({{collide_x, collideX}, {collide_y, collideY}}); };
    line(2);
    if (super_dead) {
        x += hspd;
        y += vspd;
        return result();
    }
    line(3);
    const Value ground = game::get_ground_types(), walls = game::get_wall_types();
    line(4);
    const Value both = array_concat(ground, walls);
    for (int32_t pass = 0; pass < kPushOutPasses && place_meeting(x, y, both).Truth(); ++pass) {
        x += dcos(Value(direction) + Value(90));
        y += -dsin(Value(direction) + Value(90));
    }
    line(5);
    const Value squash = Value(1) + gummy_hurt_scale;
    if (place_meeting(Value(x) + hspd, y, walls)) {
        WalkToContact(x, hspd, walls, true);
        game::PlatterPlay("e_bounce"_s);
        hspd = -Value(hspd) / Value(kWallDivisor);
        collideX = true;
        RegenHit(kRegain);
        Value a = div(iangle, 4);
        if (a % Value(2) > Value(0.5)) a = a - Value(1);
        iangle = a * Value(90);
        AddGummy(squash, Value(1) / squash, kSquashSteps);
    }
    line(6);
    x += hspd;
    line(7);
    if (place_meeting(x, Value(y) + vspd, ground)) {
        WalkToContact(y, vspd, ground, false);
        game::PlatterPlay("e_bounce"_s);
        vspd = -Value(vspd) / Value(kFloorDivisor);
        collideY = true;
        RegenHit(kRegain);
        Value a = div(iangle, 4);
        if (a % Value(2) == Value(0)) a = a + Value(1);
        iangle = a * Value(90);
        AddGummy(Value(1) / squash, squash, kSquashSteps);
    }
    line(8);
    y += vspd;
    return result();
}

} // namespace game
