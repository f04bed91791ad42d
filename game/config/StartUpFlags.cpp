// The boss checker and the start-up flags: boss_checker, from each boss
// room's name to the number of its world (counted from 1); booted, false
// until the save file has loaded; and the tuning of the Brimble boss's slime
// laser shader, brimble_laser.

#include "game/config/ConfigSteps.h"

namespace game::config::start_up_flags {

namespace {

using namespace kit;

GlobalVar boss_checker{"boss_checker"};
GlobalVar booted{"booted"};
GlobalVar brimble_laser{"brimble_laser"};

// Named as the boss rooms are: without "rm_" each is the boss's key in every
// language table's bosses.
Var rm_shrewy{"rm_shrewy"}, rm_master_gator{"rm_master_gator"}, rm_fishpig{"rm_fishpig"}, rm_brimble{"rm_brimble"};
Var sdf_blend{"sdf_blend"}, id_repeat{"id_repeat"}, orb_size{"orb_size"}, repeat_dist_factor{"repeat_dist_factor"};

} // namespace

void SetBossCheckerAndFlags()
{
    line(70);
    boss_checker = Struct({{rm_shrewy, 1}, {rm_master_gator, 2}, {rm_fishpig, 3}, {rm_brimble, 4}});
    line(71);
    booted = false;
    line(72);
    brimble_laser = Struct({});
    brimble_laser[sdf_blend] = 1;
    // The shader takes its reciprocal: never 0.
    brimble_laser[id_repeat] = 2;
    brimble_laser[orb_size] = 0.8;
    // The quotient itself: a shorter decimal would be another double.
    brimble_laser[repeat_dist_factor] = 1.0 / 12.0;
}

} // namespace game::config::start_up_flags
