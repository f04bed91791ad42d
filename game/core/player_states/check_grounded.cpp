// The script check_grounded: whether there is ground one pixel below the
// actor, with the actor's grounded flag and air time kept, the landing's
// squash and sound, and the player's air punches given back on ground.

#include "game/core/player_states/MovesNames.h"

namespace game {

namespace core::check_grounded_fn {

using namespace core::player_moves;

using core::movement::array_concat;

Var ground_and_pool{"ground_and_pool"}, ground_only{"ground_only"};

// The air time of an actor that never counted one: long enough for a landing.
constexpr double kUnknownAirTime = 99;
// A landing after at most this many checks without ground is a hop: silent.
constexpr double kHopChecks = 3;

} // namespace core::check_grounded_fn

// check_grounded(grounded_value = true): whether ground lies under the actor.
kit::Value Script_check_grounded(kit::Args args)
{
    using namespace core::check_grounded_fn;
    line(1);
    const Value grounded_value = args.opt(0, true);
    line(2);
    oneway_displace();
    Value result = false;
    // The platforms go back however the check ends.
    try_finally(
        [&] {
            line(4);
            // The slime pool holds the player only in its normal state. Both
            // lists are made once: the ground types are fixed for the run,
            // and no caller sees the list.
            const Value s = statics([](const Value& s) {
                s[ground_and_pool] = array_concat(get_ground_types(), Array(obj_slime_pool));
                s[ground_only] = array_concat(get_ground_types(), ConstArray());
            });
            const Value types = Value(state) == Value(actor_state_normal) ? s[ground_and_pool] : s[ground_only];
            line(5);
            const Value inst = instance_place(x, Value(y) + 1, types);
            line(6);
            Value air_time = struct_get_from_hash(self, air_t);
            if (air_time.IsUndefined()) air_time = kUnknownAirTime;
            line(7);
            if (inst != noone && inst != Value(id)) {
                if (!grounded && air_time > kHopChecks) {
                    xgum = 1.5;
                    ygum = 0.5;
                    PlatterPlay("land"_s);
                }
                grounded = grounded_value;
                if (Value(object_index) == Value(obj_tumbo)) air_punches = 0;
                result = true;
                air_t = 0;
            } else {
                line(8);
                grounded = false;
                air_t = air_time + 1;
            }
        },
        [&] {
            line(9);
            oneway_return();
        });
    return result;
}

} // namespace game
