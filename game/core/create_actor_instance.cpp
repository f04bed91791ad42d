// The script asset create_actor_instance: an actor made during play starts
// initialised, its ini run at once instead of at the next room start.

#include "game/core/UpdateNames.h"

namespace game {

// create_actor_instance(x, y, layer, object, vars): layer -1 is "Instances".
kit::Value Script_create_actor_instance(kit::Args args)
{
    using namespace core::update;
    line(1);
    const Value on = args[2] == -1 ? Value("Instances"_s) : args[2];
    const Value made = instance_create_layer(args[0], args[1], on, args[3], args[4]);
    line(2);
    with(made, [] { ini(); });
    line(3);
    return made;
}

} // namespace game
