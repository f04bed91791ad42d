// The script asset spawn_dropped_onions: the onions a hurt player loses,
// thrown upwards from it within a random cone.

#include "game/core/UpdateNames.h"

namespace game {

namespace core::spawn_dropped_onions_fn {

using namespace core::update;

Var die_timer{"die_timer"};

Builtin irandom_range{"irandom_range"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"}, trunc_of{"int64"};

} // namespace core::spawn_dropped_onions_fn

// spawn_dropped_onions(drop_count, drop_speed, drop_spread, drop_die_time).
kit::Value Script_spawn_dropped_onions(kit::Args args)
{
    using namespace core::spawn_dropped_onions_fn;
    line(1);
    const Value speed = args.opt(1, 4.0), spread = trunc_of(args.opt(2, 90.0)), die_time = args.opt(3, 120.0);
    const int64_t count = trunc_of(args[0]).Int64();
    for (int64_t i = 0; i < count; ++i) {
        line(2);
        const Value angle = irandom_range(-spread, spread) + 90;
        line(3);
        const Value onion = instance_create_layer(x, y - 8, layer, obj_onion_dropped,
                                                  Struct({{die_timer, die_time}, {wait, 10}}));
        line(4);
        with(onion, [&] {
            hspd = lengthdir_x(speed, angle);
            vspd = lengthdir_y(speed, angle);
        });
    }
    return Value();
}

} // namespace game
