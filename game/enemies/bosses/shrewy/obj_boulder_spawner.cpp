// obj_boulder_spawner: an unseen marker the room data places. While the
// player is near it and not above it, it drops a shrewy boulder at its own
// place once a period, keeping no more than a set number of its own alive.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::spawner {

using namespace shrewy;

const kit::Script& MainFn = anon_40_1_40_qvl_Object_obj_boulder_spawner_Create_0;
const kit::Script& StillExistsFn = anon_40_1_40_qvl_Script_anon_40_1_40_qvl_Object_obj_boulder_spawner_Create_0;

// How near the player must be.
constexpr double kRange = 144;

} // namespace enemies::bosses::shrewy::spawner

void Object_obj_boulder_spawner_PreCreate_0()
{
    using namespace enemies::bosses::shrewy::spawner;
    line(1);
    event_inherited();
    line(2);
    period_seconds = 1;
    max_boulders_alive = 1;
}

void Object_obj_boulder_spawner_Create_0()
{
    using namespace enemies::bosses::shrewy::spawner;
    line(1);
    event_inherited();
    // Without the game manager the parents have destroyed it already.
    if (!QV_exists.get().Truth()) return;
    line(2);
    has_ini_hurtbox = false;
    has_ini_hitbox = false;
    // A period shorter than a frame (0 among them) is one frame: a clock
    // of no length has no remainder to count by.
    clock = New(Value(Clock), max_of(Value(period_seconds) * game_get_speed(0), 1));
    tracked = Array();
    main_func = method(MainFn);
    line(3);
    AddToUpdateEvents(main_func);
}

// main_func(): the period counted while the player is in range and not
// above; a boulder at each period's end unless enough of this spawner's
// are alive; the list kept to those still there.
kit::Value Script_anon_40_1_40_qvl_Object_obj_boulder_spawner_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::spawner;
    line(1);
    visible = false;
    line(2);
    const Value player = obj_tumbo;
    if (!instance_exists(player).Truth()) return kit::Value();
    if (point_distance(x, y, player[x], player[y]) > kRange) return kit::Value();
    line(3);
    if (player[y] < y) return kit::Value();
    line(4);
    if (Value(clock)[Tick]().Truth() && array_length(tracked) < max_boulders_alive) {
        array_push(tracked, create_actor_instance(x, y, layer, obj_boss_shrewy_boulder, undefined));
    }
    line(5);
    tracked = array_filter(tracked, method(StillExistsFn));
    return kit::Value();
}

// The filter's test: the boulder is still there.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_1_40_qvl_Object_obj_boulder_spawner_Create_0(kit::Args args)
{
    using namespace enemies::bosses::shrewy::spawner;
    return instance_exists(args[0]);
}

} // namespace game
