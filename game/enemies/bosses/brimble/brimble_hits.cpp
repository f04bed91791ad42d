// The Brimble boss's hits: a hit while the shield holds only tinks; one
// that finds no living piece lands, costs a hit, grows the ring by a slot,
// ends every laser and plays the harmed animation (or, the last, kills the
// boss); the harmed state then brings every piece back with one new one.

#include "game/enemies/bosses/brimble/BrimbleMethods.h"

namespace game {

namespace enemies::bosses::brimble::hit_rules {

// The tink's cool-down: at most one tink effect this often.
constexpr double kTinkEvery = 12;
// Loops of the harmed animation before the boss goes back to main_state.
constexpr double kHarmedLoops = 2;

// Whether a living piece stands in the ring.
bool Blocked()
{
    bool blocked = false;
    with(obj_brimble_wall, [&] { blocked = blocked || Value(death_state) == 0; });
    return blocked;
}

// One step of the harmed animation: 1 when it wrapped. An animation that
// cannot move on (no speed, or no frames) counts every frame as a loop,
// so the harmed state still ends.
double HarmedLoopStep()
{
    if (Value(ispeed) == 0 || Value(image_number) == 0) {
        animate_actor();
        return 1;
    }
    return animate_actor().Truth() ? 1 : 0;
}

} // namespace enemies::bosses::brimble::hit_rules

// on_hit(dir).
kit::Value Script_anon_40_8720_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::hit_rules;
    line(1);
    const Value result = Value(HURTBOX)[get_on_hit_results_struct]();
    result[force_hit] = true;
    line(2);
    if (Value(death_state) != 0) {
        result[skip_hit] = true;
        return result;
    }
    line(3);
    if (Value(count).Truth()) {
        result[hit_fail] = true;
        result[should_combo] = false;
        if (Value(tink_t) <= 0) {
            tink_t = kTinkEvery;
            PlayOnce("coin_sweat"_s);
            static_get(DebrisTypes)[ImpactDebris][CreateSilentAt](x, y, Value(depth) - 1);
        }
        return result;
    }
    line(4);
    const bool blocked = Blocked();
    line(5);
    if (!blocked) {
        hits += 1;
        PlatterPlay(kHurtSound);
        static_get(DebrisTypes)[ImpactDebris][CreateAt](x, y, Value(depth) - 1);
        xgum = 2.2;
        ygum = 0.5;
        AddGummy(0.6, 1.5, 5);
        AddGummy(1.2, 0.85, 6);
        AddGummy(1, 1, 8);
        rock_spd += 5;
        shield_pieces += 1;
        if (Value(hits) < Value(max_hits)) {
            count = shield_pieces;
            state = brimble_harmed_state;
        } else {
            KillActor();
        }
        instance_destroy(obj_brimble_slime_laser);
    }
    line(6);
    result[skip_hit] = !blocked;
    return result;
}

// brimble_harmed_state(): three loops of the sprite shown when hit, then the
// idle sprite, main_state, and the whole ring back with one piece more.
kit::Value Script_anon_40_8106_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::hit_rules;
    line(1);
    anim_count += HarmedLoopStep();
    line(2);
    if (Value(anim_count) > kHarmedLoops) {
        anim_count = 0;
        sprite_index = kIdleSprite;
        ispeed = sprite_get_speed(sprite_index);
        state = main_state;
        int64_t i = 0;
        with(obj_brimble_wall, [&] {
            death_state = integer(REZ);
            i += 1;
        });
        const Value piece = create_actor_instance(x, y, layer, obj_brimble_wall, Struct({{piece_number, integer(i)}}));
        piece[death_state] = integer(REZ);
    }
    return kit::Value();
}

} // namespace game
