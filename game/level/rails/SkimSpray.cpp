// A skim's look and sound: the drops thrown up and back from behind the
// skimming actor, with a splash every eighth spray, and the grind loop
// silenced while on water and brought back once the rider grinds a rail
// again.

#include <cmath>
#include <cstdint>

#include "game/level/rails/SkimNames.h"

namespace game {

namespace level::rails::spray_steps {

// The spray point lies this far behind the actor along the piece and this
// far below its origin; the drops fly this far either side of the base
// direction, at these speeds, from this far either side of the point.
constexpr double kBehind = 8, kBelow = 16, kSpread = 12, kSlowest = 4, kFastest = 7, kJitter = 3;
// The base direction off the piece's heading, travelling forwards and back.
constexpr double kUpBack = 135, kUpForward = 45;
// The drops' sizes, their drawn scale against it, their damping.
constexpr double kSmallest = 3, kLargest = 6, kDrawn = 0.6, kDamping = 0.97;
// Sprays between splashes; the defaults.
constexpr double kSplashEvery = 8, kDefaultCount = 2, kDefaultGain = 0.35;

} // namespace level::rails::spray_steps

// skim_spray(piece, count = 2, gain = 0.35): count drops from behind the
// actor; every eighth call a splash at that gain.
kit::Value Script_skim_spray(kit::Args args)
{
    using namespace level::rails;
    using namespace level::rails::spray_steps;
    const Value piece = args[0];
    line(1);
    const Value count = args.opt(1, kDefaultCount), gain = args.opt(2, kDefaultGain);
    line(2);
    const Value a = piece[pa], dir = rail_dir;
    const Value sx = Value(x) - lengthdir_x(dir * kBehind, a);
    const Value sy = Value(y) + kBelow - lengthdir_y(dir * kBehind, a);
    line(3);
    const Value base = dir > 0 ? a + kUpBack : a + kUpForward;
    line(4);
    const auto n = static_cast<int64_t>(std::trunc(count.Real()));
    for (int64_t i = 0; i < n; ++i) {
        const Value d = base + random_range(-kSpread, kSpread);
        const Value s = random_range(kSlowest, kFastest);
        const Value vars = Struct({{scaling_f, random_range(kSmallest, kLargest)}, {shrink, true}});
        const Value drop = instance_create_depth(sx + random_range(-kJitter, kJitter), sy, Value(depth) - 1,
                                                 obj_water_node, vars);
        // A drop made inside a solid removes itself in its Create: it is
        // given no scale and no launch.
        if (!Exists(drop)) continue;
        with(drop, [&] {
            // A drop object without its scale method keeps its own scale.
            if (variable_instance_exists(id, "SetScale"_s).Truth()) SetScale(Value(image_xscale) * kDrawn);
            fhspd = lengthdir_x(s, d);
            fvspd = lengthdir_y(s, d);
            fdamping = kDamping;
        });
    }
    line(5);
    if (!variable_instance_exists(id, "skim_t"_s).Truth()) skim_t = 0;
    line(6);
    skim_t += 1;
    if (Value(skim_t) >= kSplashEvery) {
        skim_t = 0;
        if (gain > 0) GrindPlayGain("splash"_s, false, gain);
    }
    return Value();
}

// skim_sound(on): on a change of skimming, the arc loop stopped, or the
// ridden piece's loop started again while still grinding.
kit::Value Script_skim_sound(kit::Args args)
{
    using namespace level::rails;
    const Value on = args[0];
    line(1);
    if (!variable_instance_exists(id, "skim_snd"_s).Truth()) skim_snd = false;
    line(2);
    if (on == Value(skim_snd)) return Value();
    line(3);
    skim_snd = on;
    if (on.Truth()) {
        GrindStop(snd_grind_arc);
    } else if (Value(state) == Value(actor_state_grind_torv)) {
        GrindPlay(grind_torv_snd(torv_rail));
    }
    return Value();
}

} // namespace game
