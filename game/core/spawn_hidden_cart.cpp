// The script asset spawn_hidden_cart: a collectible game cart made at the
// caller's start position and shown where the caller stands.

#include "game/core/UpdateNames.h"

namespace game {

// spawn_hidden_cart().
kit::Value Script_spawn_hidden_cart(kit::Args)
{
    using namespace core::update;
    line(1);
    const Value cart = create_actor_instance(xstart, ystart, layer, obj_game, undefined);
    line(2);
    const Value px = x, py = y;
    with(cart, [&] {
        x = px;
        y = py;
    });
    return Value();
}

} // namespace game
