/*
 * Builds and reads scenes for the swole tests by running small lambdas through On. The manager
 * runs those that touch the room, the camera or the shake, and a player runs those that touch its
 * own fields. Results come back through locals captured by reference, which are read once On has
 * returned.
 */
#include "tests/game/core/player_swole/SwoleGame.h"

#include "engine/Files/Object/Instance.h"

namespace swole_test {

using namespace kit;
using namespace game::player_swole;

void SwoleGame::AddToRoom()
{
    On(Manager(), [] { game::core::manager::layer_create(0, "decals"_s); });
}

CInstance* SwoleGame::MakeSwole(double atX)
{
    CInstance* p = MakePlayer(atX);
    if (p != nullptr) {
        On(p, [] {
            is_swole = true;
            state = Value(game::swumbo_state_normal);
        });
    }
    return p;
}

CInstance* SwoleGame::Place(const Value& object, double px, double py, double sx, double sy)
{
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value i = game::core::manager::instance_create_depth(
            px, py, 0, object,
            Struct({{sprite_index, game::spr_solid}, {image_xscale, sx}, {image_yscale, sy}}));
        made = InstanceById(i.Int());
    });
    return made;
}

std::string SwoleGame::StateName(CInstance* p)
{
    std::string name;
    On(p, [&] {
        const Value s = state;
        name = script_get_name(s).Text();
    });
    return name;
}

void SwoleGame::LookAt(CInstance* p)
{
    // Read from the instance before the manager's lambda runs. Half the camera size is then taken
    // off: with px 300 and a camera 200 wide, cam_x becomes 200.
    const double px = Get(p, x), py = Get(p, y);
    On(Manager(), [&] {
        game::core::manager::cam_x = px - Value(game::core::manager::cam_w) / 2;
        game::core::manager::cam_y = py - Value(game::core::manager::cam_h) / 2;
    });
}

void SwoleGame::ResetShake()
{
    On(Manager(), [] {
        game::fx::presentation::ss_t = 0;
        game::fx::presentation::ss_mag = 0;
        game::fx::presentation::pause_frames = 0;
    });
}

} // namespace swole_test
