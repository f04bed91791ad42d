// Least form until the solid-hugging crawl is built: a named function that
// the rat can already store as its state; calling it does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_enemy_move_and_hug_solid(kit::Args)
{
    return kit::Value();
}

} // namespace game
