// The script asset spawn_random: an instance at a random point of the
// visible screen.

#include "game/core/UpdateNames.h"

namespace game {

namespace core::spawn_random_fn {

using namespace core::update;

Var view_camera{"view_camera"};

Builtin random{"random"}, camera_get_view_width{"camera_get_view_width"},
    camera_get_view_height{"camera_get_view_height"};

} // namespace core::spawn_random_fn

// spawn_random(spawn_object, spawn_layer): x drawn before y.
kit::Value Script_spawn_random(kit::Args args)
{
    using namespace core::spawn_random_fn;
    line(1);
    const Value cam = view_camera[0];
    line(2);
    const Value px = camera_get_view_x(cam) + random(camera_get_view_width(cam));
    line(3);
    const Value py = camera_get_view_y(cam) + random(camera_get_view_height(cam));
    line(4);
    return instance_create_layer(px, py, args[1], args[0]);
}

} // namespace game
