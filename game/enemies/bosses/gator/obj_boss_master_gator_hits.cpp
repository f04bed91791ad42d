// The master gator's hits: what an attack on it does (a push while it
// idles or walks, the punch feedback, the harmed gator's juggling bounce,
// a heavy blow's damage, the swole player's kill) and whom its own attacks
// may hit (the player's team only).

#include "game/enemies/bosses/gator/GatorNames.h"

namespace game {

namespace enemies::gator::hits {

// The push away from the player, pixels a frame.
constexpr double kPushSpeed = 4;
// The punch feedback: at most once in this many milliseconds.
constexpr double kPunchFxInterval = 150;
constexpr double kPunchXGum = 1.3, kPunchYGum = 0.75;
// The harmed gator's bounce: the combo it gives and how long it lasts more.
constexpr double kComboPerSpeed = 2.2, kHarmExtension = 8;
constexpr double kBounceCooldownMin = 8, kBounceCooldownBase = 20;
// The damage's knock-back.
constexpr double kKnockSpeed = 3;
// Below this many hit points the gator panics.
constexpr double kPanicBelow = 3;
// The cool-down after a landed hit.
constexpr double kLandedCooldown = 6;
constexpr int64_t kPunchFlags = 1, kPlayerTeam = 0;

// The camera back to its default: every pushed state popped. The stack is
// finite, so the popping stops at its bottom even should a popped state
// never compare equal to the default one.
void CameraToDefault(const Value& qv)
{
    const Value stack = qv[qv_cam_state_stack];
    const int32_t most = array_length(stack).Int() + 1;
    for (int32_t k = 0; k < most; ++k) {
        if (qv[PopCameraState]() == qv[default_cam_state]) return;
    }
}

} // namespace enemies::gator::hits

// on_hit(dir)
kit::Value Script_anon_40_4568_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::hits;
    const Value hit_dir = args[0];
    line(1);
    if (death_state != 0) {
        starts_combo = true;
        return parent_on_hit(hit_dir);
    }
    line(2);
    const Value results = Value(HURTBOX)[get_on_hit_results_struct]();
    results[hit_fail] = true;
    results[force_hit] = true;
    results[skip_hit] = hit_cooldown.get();
    line(3);
    if (Value(state) == Value(walk_binding) || Value(state) == Value(idle_binding)) {
        hspd = sign(Value(obj_tumbo)[x] - x) * -kPushSpeed;
        state = pushed_binding;
        state();
        const Value pushed = StateStatics(gator_state_pushed);
        pushed[hit_count] = pushed[hit_count] + 1;
    }
    line(4);
    if (hit_flags == kPunchFlags && Value(current_time) - punch_fx_t > kPunchFxInterval) {
        punch_fx_t = current_time.get();
        xgum = kPunchXGum;
        ygum = kPunchYGum;
        AddGummy(0.9, 1.1, 5);
        AddGummy(1, 1, 7);
        static_get(DebrisTypes)[ImpactDebris][CreateSilentAt](x, y, Value(depth) - 1);
        if (Value(state) != Value(harm_binding)) PlayOnce("coin_sweat"_s);
    }
    line(5);
    if (Value(state) == Value(harm_binding)) {
        results[should_combo] = false;
        if (hit_cooldown) {
            results[skip_hit] = true;
            return results;
        }
        const Value owner = hit_owner;
        if (IsSwolePlayer(owner)) {
            KillActor();
            return kit::Value();
        }
        const Value spd = point_distance(0, 0, hspd, vspd);
        if (IsLive(owner)) {
            const Value d = point_direction(owner[x], owner[y], x + Value(hspd), y + Value(vspd));
            if (!is_nan(d).Truth()) {
                PlatterPlay("punch"_s);
                hspd = lengthdir_x(spd, d);
                vspd = lengthdir_y(spd, d);
                const Value qv = QV;
                qv[combo] = qv[combo] + floor_of(spd / kComboPerSpeed);
            }
        }
        results[hit_fail] = false;
        results[skip_hit] = false;
        harm_bounce_timer += kHarmExtension;
        hit_cooldown = max(kBounceCooldownMin, kBounceCooldownBase / max(spd, 1));
        return results;
    }
    line(6);
    if (hit_flags == kHeavyFlags) {
        results[hit_fail] = false;
        harm_bounce_timer = harm_bounce_max_time.get();
        hp -= 1;
        PlatterPlay(snd_sfx_135);
        if (hp < kPanicBelow) is_panicked = true;
        const Value qv = QV;
        CameraToDefault(qv);
        qv[PushLookat]();
        instance_destroy(obj_gator_path_indicator);
        with(obj_object_124, [] { rez_timer = rez_max.get(); });
        const Value owner = hit_owner;
        const Value d = IsLive(owner) ? -sign(owner[x] - x) : Value(0);
        destroy_hitbox();
        hspd = d.Truth() ? kKnockSpeed : -kKnockSpeed;
        vspd = -kKnockSpeed;
        with(obj_geyser_boss, [] { player_rez(); });
        right_triggered = false;
        left_triggered = false;
        reset_all();
        if (hp) {
            state = harm_binding;
        } else {
            KillActor();
        }
    }
    line(7);
    results[hit_fail] = Value(state) != Value(harm_binding);
    results[force_hit] = true;
    line(8);
    if (!results[hit_fail].get().Truth() && !hit_cooldown) hit_cooldown = kLandedCooldown;
    line(9);
    const Value owner = hit_owner;
    if (IsLive(owner) && owner[object_index] == Value(obj_tumbo)) {
        if (!owner[is_swole].get().Truth()) return results;
        KillActor();
    }
    return kit::Value();
}

// on_hit_other(target, flags, dir): the gator's attacks hit the player's team only.
kit::Value Script_anon_40_4398_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::hits;
    const Value target = args[0];
    line(1);
    const Value results = Value(HITBOX)[get_on_hit_other_results_struct](target);
    line(2);
    results[hit_success] = target[team] == kPlayerTeam;
    line(3);
    return results;
}

} // namespace game
